"""The four model pictures of the model-selection scene,
"content/select/select_%d.png": each girl from the head down to the knees
(the lower part lies below the screen), drawn with the shared face drawing
so she looks like herself in the spa and makeup scenes. The pictures overlap
in the scene and are shape buttons, so everything around the girl is fully
transparent.

    model  centre (design)  picture   face scale   (model 1 in front)
    1      (320, -30)       372x900   0.52
    2      (160,  53)       340x1000  0.48
    3      (480,  53)       340x1000  0.48
    4      (320, 195)       320x1100  0.45

The taller pictures of the girls behind lift their heads above the ones in
front (the heads sit near the top of each picture), so all four faces show.
"""

import style as S

try:
    import faces
except ImportError:  # the face drawing is written by another script
    faces = None

LAYOUT = {1: ((320, -30), (372, 900), 0.52), 2: ((160, 53), (340, 1000), 0.48),
          3: ((480, 53), (340, 1000), 0.48), 4: ((320, 195), (320, 1100), 0.45)}


def select_path(n):
    return "content/select/select_%d.png" % n


def _torso(ctx, m):
    """Arms and a dress below the close-up's shoulders (face units, y down)."""
    ink = faces.INK
    skin = m["skin"]
    for side in (-1, 1):  # arms hanging at the sides
        ctx.new_path()
        S.smooth_open(ctx, [(side * 250, 430), (side * 300, 640), (side * 318, 880),
                            (side * 300, 1030)])
        S.smooth_open(ctx, [(side * 238, 1030), (side * 236, 880), (side * 214, 660),
                            (side * 190, 520)], join=True)
        ctx.close_path()
        S.fill_shaded(ctx, skin, side * 270, 700, 300, light=0.15, shade=0.1)
        S.stroke(ctx, ink)
        S.ellipse(ctx, side * 270, 1050, 44, 54)
        S.fill(ctx, skin)
        S.stroke(ctx, ink)
    ctx.new_path()
    S.smooth_open(ctx, [(-250, 520), (-215, 700), (-170, 830)])
    S.smooth_open(ctx, [(-190, 880), (-330, 1500), (0, 1530), (330, 1500), (190, 880)], join=True)
    S.smooth_open(ctx, [(170, 830), (215, 700), (250, 520)], join=True)
    ctx.close_path()
    S.fill_shaded(ctx, m["top"], 0, 900, 520, light=0.25, shade=0.15)
    S.stroke(ctx, ink)
    # waist ribbon and a few dots on the skirt
    ctx.new_path()
    S.smooth_open(ctx, [(-182, 840), (0, 872), (182, 840)])
    S.stroke(ctx, 26, m["accent"])
    S.heart_path(ctx, 0, 866, 44)
    S.fill(ctx, m["accent"])
    S.stroke(ctx, faces.FINE)
    for i, (x, y) in enumerate([(-150, 1040), (60, 1000), (170, 1150), (-60, 1180), (-220, 1300),
                                 (120, 1320), (0, 1420)]):
        ctx.arc(x, y, 16, 0, 6.2832)
        S.fill(ctx, S.with_alpha(S.WHITE, 0.7), preserve=False)


def _draw(m, size, scale):
    w, h = size
    surf, ctx = S.new_canvas(w, h)
    ctx.translate(w / 2.0, 420 * scale + 8)
    ctx.scale(scale, scale)
    _torso(ctx, m)
    faces.draw_close_up(ctx, m)
    return surf


def generate(out_dir):
    if faces is None:
        print("content: warning: faces module missing, selection pictures skipped")
        return
    for m in faces.MODELS:
        _, size, scale = LAYOUT[m["id"]]
        S.save_png(_draw(m, size, scale), out_dir / select_path(m["id"]))
