"""The girls' moving face parts: shut eyelids for a blink, happy closed
eyes for a giggle, and a wide smile.

Each part is a picture of its own, shown on a bone of its own in every
armature that draws a girl (spa, makeup, dress-up), so the face under it
can be redrawn and the parts still fit. Pictures are in close-up pixels
(face space, centre C, y down, see faces.py):

    content/face/model_<n>/lids.png        shut eyes (blink), box LIDS_BOX
    content/face/model_<n>/happy_lids.png  closed smiling eyes, box LIDS_BOX
    content/face/model_<n>/smile.png       open smile, box SMILE_BOX

A lid is the face's own skin (the same shading as the face under it, so its
edge does not show) over the eye opening, the iris and the lash line, with
the line of the closed eye drawn on it. The smile covers the natural lips
with skin and draws an open, smiling mouth a little wider than the lips, so
its corners still show under painted lipstick.

The armatures draw these bones under every painting canvas: a reaction
never hides paint.
"""

import math

import cairo

import faces as F
import style as S

# (left, top, width, height) in face space.
LIDS_BOX = (-136, -64, 272, 116)
SMILE_BOX = (-70, 88, 140, 76)
# Where each part's bone sits (the box centre) in face space.
LIDS_CENTRE = (LIDS_BOX[0] + LIDS_BOX[2] / 2.0, LIDS_BOX[1] + LIDS_BOX[3] / 2.0)
SMILE_CENTRE = (SMILE_BOX[0] + SMILE_BOX[2] / 2.0, SMILE_BOX[1] + SMILE_BOX[3] / 2.0)
# The makeup eye pictures' box (tools/content/makeup/layout.py), also the
# irises of the spa close-up.
EYE_BOX = (-120, -65, 240, 110)
EYE_CENTRE = (EYE_BOX[0] + EYE_BOX[2] / 2.0, EYE_BOX[1] + EYE_BOX[3] / 2.0)

# Lids reach past the eye opening far enough to cover the lash line and the
# three little lashes at the outer corners of the eye pictures.
LID_RX, LID_RY = F.EYE_RX + 14.0, F.EYE_RY + 4.0

PARTS = ("lids", "happy_lids", "smile")


def part_path(model_id, part):
    return "content/face/model_%d/%s.png" % (model_id, part)


def eye_index(m):
    """Index of the girl's own eye colour among the makeup eye pictures."""
    return S.IRIS.index(m["iris"])


def eye_picture_path(m):
    return "content/makeup/eye/%d.png" % eye_index(m)


def _skin_under(ctx, m, skin=None):
    """The face's skin and natural cheeks, as faces.draw_skin and
    draw_features shade them, inside the current clip; skin(ctx) paints
    another face's skin instead (the dress-up girl's)."""
    if skin is not None:
        skin(ctx)
        return
    F.face_path(ctx)
    S.fill_shaded(ctx, m["skin"], 0, 0, 215, light=0.25, shade=0.1, preserve=False)
    for side in (-1, 1):
        S.soft_glow(ctx, side * F.CHEEK_DX, F.CHEEK_Y, F.CHEEK_R, S.PINK_DEEP, alpha=0.22)


def _clip_hard(ctx):
    """Clip without a soft rim: the skin inside matches the face under it,
    and a half-covered rim pixel would show as a faint ring."""
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    ctx.clip()
    ctx.set_antialias(cairo.ANTIALIAS_DEFAULT)


def _lid_clip(ctx, side):
    S.ellipse(ctx, side * (F.EYE_DX + 3.0), F.EYE_Y - 2.0, LID_RX, LID_RY)


def _closed_line(ctx, side, happy):
    ex, ey = side * F.EYE_DX, F.EYE_Y
    rx = F.EYE_RX
    ctx.new_path()
    if happy:
        # an upturned arc: eyes squeezed shut with joy
        ctx.move_to(ex - rx, ey + 10)
        ctx.curve_to(ex - rx * 0.5, ey - 16, ex + rx * 0.5, ey - 16, ex + rx, ey + 10)
        S.stroke(ctx, 6.0, S.OUTLINE)
        return
    # a soft downward curve along the lower edge of the lid, lashes at the
    # outer corner
    ctx.move_to(ex - side * rx * 1.02, ey + 2)
    ctx.curve_to(ex - side * rx * 0.5, ey + 18, ex + side * rx * 0.5, ey + 18, ex + side * rx * 1.04, ey + 1)
    S.stroke(ctx, 5.0, S.OUTLINE)
    for t in (0.7, 0.85, 0.98):
        x = ex + side * rx * (2 * t - 1) * 1.02
        y = ey + 2 + 16 * math.sin(math.pi * t)
        a = math.pi / 2 + side * (t - 0.45) * 1.4
        ctx.move_to(x, y)
        ctx.line_to(x + math.cos(a) * 10, y + math.sin(a) * 9)
    S.stroke(ctx, 3.0, S.OUTLINE)


def draw_lids(ctx, m, happy=False, skin=None):
    for side in (-1, 1):
        ctx.save()
        _lid_clip(ctx, side)
        _clip_hard(ctx)
        _skin_under(ctx, m, skin)
        ctx.restore()
        _closed_line(ctx, side, happy)


def smile_path(ctx):
    mx, my = F.MOUTH
    w = F.LIP_RX + 8.0
    ctx.new_path()
    ctx.move_to(mx - w, my - 8)
    ctx.curve_to(mx - w * 0.55, my - 2, mx + w * 0.55, my - 2, mx + w, my - 8)
    ctx.curve_to(mx + w * 0.8, my + 34, mx - w * 0.8, my + 34, mx - w, my - 8)
    ctx.close_path()


def draw_smile(ctx, m, skin=None):
    mx, my = F.MOUTH
    # the natural lips go under skin, so only the smile shows
    ctx.save()
    F.lips_path(ctx, grow=4.0)
    _clip_hard(ctx)
    _skin_under(ctx, m, skin)
    ctx.restore()
    # the open mouth: dark inside, a row of teeth, a pink tongue
    smile_path(ctx)
    S.fill(ctx, S.darken(S.LIP, 0.55))
    ctx.save()
    ctx.clip()
    S.ellipse(ctx, mx, my - 4, F.LIP_RX + 6, 9)
    S.fill(ctx, S.hex_color("#fffafc"), preserve=False)
    S.ellipse(ctx, mx, my + 26, 24, 12)
    S.fill(ctx, S.mix(S.LIP, S.PINK, 0.5), preserve=False)
    ctx.restore()
    smile_path(ctx)
    S.stroke(ctx, F.FINE * 1.4, S.darken(S.LIP, 0.45))
    # dimples at the corners lift the cheeks
    w = F.LIP_RX + 8.0
    for side in (-1, 1):
        ctx.new_path()
        ctx.arc(mx + side * (w + 2), my - 10, 7, math.pi * (0.35 if side > 0 else 0.15),
                math.pi * (0.85 if side > 0 else 0.65))
        S.stroke(ctx, F.FINE, S.darken(m["shade"], 0.3))


def _render(box, draw, *args):
    left, top, w, h = box
    return F.render(w, h, -left, -top, draw, *args)


def generate(out_dir):
    for m in F.MODELS:
        pictures = {
            "lids": _render(LIDS_BOX, draw_lids, m, False),
            "happy_lids": _render(LIDS_BOX, draw_lids, m, True),
            "smile": _render(SMILE_BOX, draw_smile, m),
        }
        for part in PARTS:
            S.save_png(pictures[part], out_dir / part_path(m["id"], part))
