"""Treatment overlays of the spa close-up.

`_erase` pictures are the "before" state that erase tools wipe away (dirt,
blackheads, pimples, red spots, red-veined eyes, stray brow hairs, tired
skin); `_brush` pictures are what brush tools paint on (cleansing lather,
the green face mask with cucumber slices, the finishing powder). Each is
drawn in face space and clipped to the skin it belongs on, so it fits all
four girls (they share one face geometry).
"""

import math

import faces as F
import style as S

from . import layout as L


def _canvas(bone):
    cx, cy, w, h = L.OVERLAYS[bone]
    surf, ctx = S.new_canvas(w, h)
    ox, oy = L.box_origin(bone)
    ctx.translate(ox, oy)
    return surf, ctx


def _skin_clip(ctx, eyes_grow=None, lips_grow=None):
    """Clip to the face skin, optionally leaving out eyes and lips."""
    F.face_path(ctx, grow=-3)
    if eyes_grow is not None:
        ctx.set_fill_rule(1)  # even-odd: the holes below are cut out
        for side in (-1, 1):
            S.ellipse(ctx, side * F.EYE_DX, F.EYE_Y, F.EYE_RX + eyes_grow, F.EYE_RY + eyes_grow)
    if lips_grow is not None:
        ctx.set_fill_rule(1)
        S.ellipse(ctx, F.MOUTH[0], F.MOUTH[1] + 4, F.LIP_RX + lips_grow, F.LIP_RY * 1.3 + lips_grow)
    ctx.clip()
    ctx.set_fill_rule(0)


# --- erase pictures ------------------------------------------------------------

def draw_dirt(ctx):
    """Mud smudges on forehead, cheeks, nose and chin."""
    _skin_clip(ctx, eyes_grow=6, lips_grow=4)
    spots = [(-112, 62, 28), (122, 72, 24), (-46, -84, 22), (0, 178, 20),
             (-150, 124, 15), (150, 22, 14), (-72, 154, 14), (104, 150, 15)]
    for i, (x, y, r) in enumerate(spots):
        pts = S.blob_points(x, y, r, count=9, wobble=0.3, seed="dirt%d" % i, squash=0.8)
        S.smooth_closed(ctx, pts)
        S.fill_shaded(ctx, S.with_alpha(S.MUD, 0.8), x, y, r, light=0.15, shade=0.25, preserve=False)
        g = S.rng("dirt-speck", i)
        for k in range(3):
            a = g.uniform(0, 2 * math.pi)
            d = r * g.uniform(1.0, 1.5)
            ctx.arc(x + math.cos(a) * d, y + math.sin(a) * d * 0.8, g.uniform(2.5, 5), 0, 2 * math.pi)
            S.fill(ctx, S.with_alpha(S.darken(S.MUD, 0.2), 0.85), preserve=False)


def draw_blackheads(ctx):
    """Little dark dots on the nose and the chin, on a faint oily sheen."""
    _skin_clip(ctx, lips_grow=3)
    for cx, cy, rx, ry, n, seed in ((0, 50, 34, 30, 14, "nose"), (0, 176, 40, 20, 10, "chin"),
                                    (0, -60, 22, 18, 5, "brow")):
        S.soft_glow(ctx, cx, cy, max(rx, ry) * 1.4, S.hex_color("#e8d36a"), alpha=0.3)
        g = S.rng("blackheads", seed)
        for _ in range(n):
            a = g.uniform(0, 2 * math.pi)
            d = math.sqrt(g.uniform(0, 1))
            x, y = cx + math.cos(a) * rx * d, cy + math.sin(a) * ry * d
            ctx.arc(x, y, g.uniform(2.6, 4.2), 0, 2 * math.pi)
            S.fill(ctx, S.hex_color("#4d3a40", 0.9), preserve=False)


def _pimple(ctx, x, y, r, head=True):
    S.soft_glow(ctx, x, y, r * 1.8, S.hex_color("#f0506a"), alpha=0.45)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    S.fill_shaded(ctx, S.hex_color("#f27a8a"), x, y, r, light=0.3, shade=0.2)
    S.stroke(ctx, 1.6, S.hex_color("#c2456a"))
    if head:
        ctx.arc(x - r * 0.1, y - r * 0.15, r * 0.45, 0, 2 * math.pi)
        S.fill(ctx, S.hex_color("#fff8e6"), preserve=False)
    S.gloss(ctx, x - r * 0.35, y - r * 0.4, r * 0.22, r * 0.14, alpha=0.8)


def draw_pimples(ctx):
    """White-headed pimples on the left cheek (popped by the acne needle)."""
    for x, y, r in ((-128, 66, 10), (-98, 104, 9), (-146, 118, 8), (-100, 58, 7)):
        _pimple(ctx, x, y, r, head=True)


def draw_red_spots(ctx):
    """Red spots on the right cheek and chin (calmed by the acne cream)."""
    for x, y, r in ((112, 64, 9), (140, 100, 8), (96, 110, 10), (130, 140, 7),
                    (30, 178, 8), (58, 190, 6), (10, 196, 5)):
        _pimple(ctx, x, y, r, head=False)


def draw_red_veins(ctx):
    """Tired red eyes: pink whites and little red veins, irises left clear."""
    for side in (-1, 1):
        ex = side * F.EYE_DX
        ctx.save()
        F.eye_path(ctx, side)
        ctx.clip()
        S.ellipse(ctx, ex, F.EYE_Y, F.EYE_RX, F.EYE_RY)
        S.fill(ctx, S.hex_color("#ff9aa8", 0.35), preserve=False)
        g = S.rng("veins", side)
        for k in range(7):
            a = (k / 7.0) * 2 * math.pi + g.uniform(-0.2, 0.2)
            r0 = F.EYE_RX * 1.05
            x0, y0 = ex + math.cos(a) * r0, F.IRIS_Y + math.sin(a) * r0 * 1.1
            pts = [(x0, y0)]
            for step in range(3):
                f = 0.85 - step * 0.12
                pts.append((ex + math.cos(a + g.uniform(-0.25, 0.25)) * r0 * f,
                            F.IRIS_Y + math.sin(a + g.uniform(-0.25, 0.25)) * r0 * f * 1.1))
            ctx.new_path()
            S.smooth_open(ctx, pts)
            S.stroke(ctx, 1.8, S.hex_color("#e0405a", 0.9))
        ctx.restore()
        # the iris stays clean
        ctx.save()
        ctx.set_operator(0)  # CLEAR
        ctx.arc(ex, F.IRIS_Y, F.IRIS_R + 1, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()


def draw_stray_hairs(ctx):
    """Stray hairs around and between the brows (pulled by the tweezers)."""
    hair = S.hex_color("#5a3b34")
    g = S.rng("stray")
    spots = [(-14, -62), (0, -70), (14, -60), (-6, -50), (8, -78),
             (-110, -92), (-80, -96), (-40, -88), (40, -90), (82, -96), (112, -90),
             (-112, -50), (112, -52)]
    for x, y in spots:
        a = g.uniform(-1.2, 1.2) - math.pi / 2
        ln = g.uniform(9, 14)
        ctx.move_to(x, y)
        ctx.curve_to(x + math.cos(a) * ln * 0.4 + 2, y + math.sin(a) * ln * 0.4,
                     x + math.cos(a) * ln * 0.8 - 2, y + math.sin(a) * ln * 0.8,
                     x + math.cos(a) * ln, y + math.sin(a) * ln)
        S.stroke(ctx, 2.4, hair)


def draw_tired_skin(ctx):
    """Dark circles under the eyes and dull grey patches (the mask fixes them)."""
    _skin_clip(ctx, eyes_grow=1, lips_grow=3)
    for side in (-1, 1):
        ex = side * F.EYE_DX
        ctx.save()
        S.ellipse(ctx, ex, F.EYE_Y + 44, 40, 18)
        ctx.clip()
        S.soft_glow(ctx, ex, F.EYE_Y + 34, 48, S.hex_color("#8d6aa8"), alpha=0.55)
        ctx.restore()
        ctx.new_path()
        ctx.arc(ex, F.EYE_Y + 10, 40, 0.35 * math.pi, 0.65 * math.pi)
        S.stroke(ctx, 2.0, S.hex_color("#8d6aa8", 0.6))
    for x, y, r in ((-120, 110, 50), (125, 105, 46), (0, -120, 60), (0, 175, 40)):
        S.soft_glow(ctx, x, y, r, S.hex_color("#a9a39a"), alpha=0.38)


# --- brush pictures ------------------------------------------------------------

def _scatter(g, count, tries, propose, fits):
    """Up to `count` (x, y, r) drawn by propose(g) within `tries` draws, each
    kept when fits(x, y, r, kept so far)."""
    placed = []
    for _ in range(tries):
        if len(placed) >= count:
            break
        x, y, r = propose(g)
        if fits(x, y, r, placed):
            placed.append((x, y, r))
    return placed


def _inside_face(x, y, inset):
    """True when the point lies inside the face outline shrunk by `inset`."""
    import cairo
    probe = cairo.Context(cairo.ImageSurface(cairo.FORMAT_A8, 1, 1))
    F.face_path(probe, grow=-inset)
    return probe.in_fill(x, y)


def _clear_of_eyes_and_lips(x, y, r, margin):
    """True when a circle of radius r keeps `margin` off both eye openings
    and the lips (each taken as an ellipse grown by r + margin)."""
    for side in (-1, 1):
        ex, ey = side * F.EYE_DX, F.EYE_Y
        if ((x - ex) / (F.EYE_RX + r + margin)) ** 2 + ((y - ey) / (F.EYE_RY + r + margin)) ** 2 < 1.0:
            return False
    mx, my = F.MOUTH[0], F.MOUTH[1] + 4
    return ((x - mx) / (F.LIP_RX + r + margin)) ** 2 + ((y - my) / (F.LIP_RY * 1.3 + r + margin)) ** 2 >= 1.0


def draw_lather(ctx):
    """Foamy cleansing lather over the face, kept off the eyes and lips.

    Soft all round: the cream is a cloud of soft white puffs that thin out
    towards the face's edge and round the eyes and lips instead of stopping
    at a cut line. On it lies a froth of whole bubbles: every bubble lies
    inside the face and clear of the eyes and lips, so none is sliced at an
    edge. Each bubble is a see-through white ball with a cool grey-lilac rim,
    a faint shadow under it and a glint: the rims and shadows make it read
    as foam on fair skin, the white on dark skin."""
    F.face_path(ctx, grow=-3)
    ctx.clip()
    g = S.rng("lather")
    # cream: puffs whose soft edge fades out before the eyes, lips and the
    # face's edge; thicker in clumps, thin in between
    placed_puffs = 0
    for _ in range(1400):
        if placed_puffs >= 230:
            break
        x, y, r = g.uniform(-190, 190), g.uniform(-205, 210), g.uniform(22, 50)
        if not _inside_face(x, y, r * 0.55) or not _clear_of_eyes_and_lips(x, y, r * 0.55, 6):
            continue
        S.soft_glow(ctx, x, y, r, S.WHITE, alpha=g.uniform(0.4, 0.65))
        placed_puffs += 1
    rim = S.hex_color("#9a9ec8")
    shadow = S.hex_color("#5a5e88")

    def bubble(g):
        x, y = g.uniform(-186, 186), g.uniform(-200, 206)
        return x, y, g.choice((3.0, 4.0, 5.0, 6.5, 8.0, 10.0, 13.0, 16.0))

    def fits(x, y, r, placed):
        if not _inside_face(x, y, r + 4) or not _clear_of_eyes_and_lips(x, y, r, 8):
            return False
        # bubbles may touch and overlap a little, never sit inside another
        return not any((x - px) ** 2 + (y - py) ** 2 < (max(r, pr) * 0.9) ** 2 for px, py, pr in placed)

    placed = _scatter(g, 300, 9000, bubble, fits)
    placed.sort(key=lambda b: -b[2])  # big ones first, small ones on top
    for x, y, r in placed:
        ctx.arc(x + r * 0.12, y + r * 0.16, r, 0, 2 * math.pi)
        S.fill(ctx, S.with_alpha(shadow, 0.16), preserve=False)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        S.fill_shaded(ctx, S.hex_color("#ffffff", 0.95), x, y, r, light=0.1, shade=0.16)
        S.stroke(ctx, max(1.0, r * 0.14), S.with_alpha(rim, 0.75))
        S.gloss(ctx, x - r * 0.38, y - r * 0.38, r * 0.26, r * 0.16, alpha=0.95)
    # The cream thins out softly over a few pixels round the eyes and lips
    # and none of it lies on them.
    _fade_out(ctx, side_ellipses=[(side * F.EYE_DX, F.EYE_Y, F.EYE_RX, F.EYE_RY) for side in (-1, 1)],
              solid=2, soft=LATHER_SOFT_EDGE)
    _fade_out(ctx, side_ellipses=[(F.MOUTH[0], F.MOUTH[1] + 4, F.LIP_RX, F.LIP_RY * 1.3)], solid=1, soft=8)


# How far (px) the lather fades out round each eye opening.
LATHER_SOFT_EDGE = 12


def _fade_out(ctx, side_ellipses, solid, soft):
    """Wipes what is drawn inside each ellipse (cx, cy, rx, ry) grown by
    `solid`, and fades it out over `soft` more pixels around it."""
    import cairo
    for cx, cy, rx, ry in side_ellipses:
        ctx.save()
        ctx.set_operator(cairo.OPERATOR_DEST_OUT)
        ctx.translate(cx, cy)
        ctx.scale(rx + solid + soft, ry + solid + soft)
        pat = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        pat.add_color_stop_rgba(0.0, 0, 0, 0, 1)
        pat.add_color_stop_rgba((rx + solid) / (rx + solid + soft), 0, 0, 0, 1)
        pat.add_color_stop_rgba(1.0, 0, 0, 0, 0)
        ctx.set_source(pat)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()


def draw_face_mask(ctx):
    """Mint clay mask with two cucumber slices over the eyes."""
    ctx.save()
    F.face_path(ctx, grow=-3)
    ctx.set_fill_rule(1)
    S.ellipse(ctx, F.MOUTH[0], F.MOUTH[1] + 4, F.LIP_RX + 5, F.LIP_RY * 1.3 + 5)
    ctx.clip()
    ctx.set_fill_rule(0)
    F.face_path(ctx)
    S.fill_shaded(ctx, S.hex_color("#a8e6c4"), 0, 0, 220, light=0.3, shade=0.12, preserve=False)
    g = S.rng("mask-dots")
    for _ in range(60):
        x, y = g.uniform(-180, 180), g.uniform(-200, 205)
        ctx.arc(x, y, g.uniform(1.5, 3.5), 0, 2 * math.pi)
        S.fill(ctx, S.with_alpha(S.MINT_DEEP, 0.5), preserve=False)
    ctx.restore()
    # cucumber slices
    for side in (-1, 1):
        ex, ey = side * F.EYE_DX, F.EYE_Y + 2
        ctx.arc(ex, ey, 46, 0, 2 * math.pi)
        S.fill(ctx, S.hex_color("#4f9a4f"))
        S.stroke(ctx, 3.0)
        ctx.arc(ex, ey, 40, 0, 2 * math.pi)
        S.fill_shaded(ctx, S.hex_color("#d8f5b0"), ex, ey, 40, light=0.3, shade=0.1, preserve=False)
        for k in range(8):
            a = k * math.pi / 4
            ctx.arc(ex + math.cos(a) * 22, ey + math.sin(a) * 22, 3.5, 0, 2 * math.pi)
            S.fill(ctx, S.hex_color("#f7fbe8"), preserve=False)
        ctx.arc(ex, ey, 10, 0, 2 * math.pi)
        S.fill(ctx, S.hex_color("#bfe890"), preserve=False)


def draw_powder(ctx):
    """Finishing powder: a rosy glow on the cheeks and nose with sparkles."""
    # Only rosy glows, no pale film over the whole face: a whitish veil
    # reads as a grey band on the darker skin tones.
    _skin_clip(ctx, eyes_grow=3, lips_grow=2)
    for side in (-1, 1):
        S.soft_glow(ctx, side * F.CHEEK_DX, F.CHEEK_Y, 62, S.hex_color("#ff8fb1"), alpha=0.45)
    S.soft_glow(ctx, 0, 40, 30, S.hex_color("#ffc2d4"), alpha=0.4)
    g = S.rng("powder-sparkles")
    for _ in range(26):
        x, y = g.uniform(-170, 170), g.uniform(-120, 200)
        S.sparkle(ctx, x, y, g.uniform(5, 10), S.WHITE, alpha=0.9)


ERASE_DRAW = {
    "hubble_bubble": draw_dirt,
    "mask_2": draw_tired_skin,
    "mask_1": draw_blackheads,
    "retina": draw_red_veins,
    "needle_1": draw_pimples,
    "needle_2": draw_red_spots,
    "clamp": draw_stray_hairs,
}

BRUSH_DRAW = {
    "hubble_bubble": draw_lather,
    "mask_2": draw_face_mask,
    "powder": draw_powder,
}


def erase_path(bone):
    return "content/spa/%s_erase.png" % bone


def brush_path(bone):
    return "content/spa/%s_brush.png" % bone


# --- the eye drops' stamp ---------------------------------------------------------

# A drop landing on the eye runs over the whole eye white: the stamp reaches
# every vein of that eye from its pupil (the veins end ~39 px from the iris
# centre) with some room for a drop that lands a little off.
EYE_DROP_RADIUS = 48


def eye_drop_brush_path():
    return "content/spa/eye_drop_brush.png"


# The cleansing milk's stamp: wider than the round brush, with a rim that
# fades over its outer half, so the lather's edges are soft.
LATHER_BRUSH_RADIUS = 36


def lather_brush_path():
    return "content/spa/lather_brush.png"


def _round_stamp(radius, solid):
    """White disc stamp, opaque out to `solid` of its radius, then fading."""
    import cairo
    size = radius * 2
    surf, ctx = S.new_canvas(size, size)
    c = size / 2.0
    pat = cairo.RadialGradient(c, c, 0, c, c, c)
    pat.add_color_stop_rgba(0.0, 1, 1, 1, 1)
    pat.add_color_stop_rgba(solid, 1, 1, 1, 1)
    pat.add_color_stop_rgba(1.0, 1, 1, 1, 0)
    ctx.set_source(pat)
    ctx.arc(c, c, c, 0, 2 * math.pi)
    ctx.fill()
    return surf


def draw_eye_drop_brush():
    """Round stamp of the eye drops: opaque out to four fifths, then soft."""
    return _round_stamp(EYE_DROP_RADIUS, 0.82)


def draw_lather_brush():
    return _round_stamp(LATHER_BRUSH_RADIUS, 0.45)


# --- froth and water drops --------------------------------------------------------

def draw_froth(ctx, w, h):
    """A fluffy cluster of shampoo bubbles."""
    g = S.rng("froth")
    balls = [(w * 0.5, h * 0.55, h * 0.34), (w * 0.3, h * 0.6, h * 0.26), (w * 0.7, h * 0.6, h * 0.27),
             (w * 0.4, h * 0.35, h * 0.24), (w * 0.62, h * 0.36, h * 0.22), (w * 0.2, h * 0.72, h * 0.16),
             (w * 0.82, h * 0.74, h * 0.15)]
    for x, y, r in balls:
        ctx.arc(x, y, r, 0, 2 * math.pi)
        S.fill_shaded(ctx, S.hex_color("#ffffff"), x, y, r, light=0.1, shade=0.12)
        S.stroke(ctx, 2.5, S.with_alpha(S.LILAC_DEEP, 0.8))
    for x, y, r in balls:
        S.gloss(ctx, x - r * 0.35, y - r * 0.4, r * 0.22, r * 0.13, alpha=0.9)
    for _ in range(6):
        x, y, r = g.uniform(10, w - 10), g.uniform(10, h * 0.4), g.uniform(3, 6)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        S.fill(ctx, S.with_alpha(S.WHITE, 0.9))
        S.stroke(ctx, 1.2, S.with_alpha(S.SKY_DEEP, 0.6))


def water_drop(ctx, x, y, r):
    ctx.new_path()
    ctx.move_to(x, y - r * 1.9)
    ctx.curve_to(x + r * 0.5, y - r, x + r, y - r * 0.3, x + r, y + r * 0.2)
    ctx.arc(x, y + r * 0.2, r, 0, math.pi)
    ctx.curve_to(x - r, y - r * 0.3, x - r * 0.5, y - r, x, y - r * 1.9)
    ctx.close_path()
    S.fill_shaded(ctx, S.hex_color("#bfe6ff", 0.85), x, y, r * 1.2, light=0.4, shade=0.2)
    S.stroke(ctx, 1.8, S.with_alpha(S.SKY_DEEP, 0.9))
    S.gloss(ctx, x - r * 0.35, y - r * 0.1, r * 0.22, r * 0.35, alpha=0.9, angle=0.3)


# One eye drop as it falls from the dropper: the drop hangs from its top.
EYE_DROP_R = 9


def eye_drop_path():
    return "content/spa/eye_drop.png"


def draw_eye_drop():
    r = EYE_DROP_R
    w, h = 2 * r + 6, int(3.1 * r + 6)
    surf, ctx = S.new_canvas(w, h)
    water_drop(ctx, w / 2.0, 3 + 1.9 * r, r)
    return surf


# Where the held dropper's next drop will land: a soft blue shadow with a
# faint ring, seen on the pupil, the eye white and every skin tone, about
# as wide as the drop's splash.
EYE_DROP_AIM_W, EYE_DROP_AIM_H = 40, 24


def eye_drop_aim_path():
    return "content/spa/eye_drop_aim.png"


def draw_eye_drop_aim():
    import cairo
    w, h = EYE_DROP_AIM_W, EYE_DROP_AIM_H
    surf, ctx = S.new_canvas(w, h)
    ctx.save()
    ctx.translate(w / 2.0, h / 2.0)
    ctx.scale(1.0, h / float(w))
    r = w / 2.0 - 1
    pat = cairo.RadialGradient(0, 0, 0, 0, 0, r)
    pat.add_color_stop_rgba(0.0, 0.16, 0.42, 0.78, 0.55)
    pat.add_color_stop_rgba(0.55, 0.24, 0.55, 0.9, 0.35)
    pat.add_color_stop_rgba(0.8, 1.0, 1.0, 1.0, 0.75)
    pat.add_color_stop_rgba(1.0, 1.0, 1.0, 1.0, 0.0)
    ctx.set_source(pat)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    return surf


# The water-drop overlay is centred on C (placed at (320, 480) like the model).
DROPS_W, DROPS_H = 520, 660


def draw_drops(ctx):
    def drop(g):
        x, y = g.uniform(-240, 240), g.uniform(-310, 200)
        return x, y, g.uniform(6, 11)

    def fits(x, y, r, placed):
        on_hair = (x / 240.0) ** 2 + ((y + 40) / 300.0) ** 2 < 1.0
        in_eyes = any(abs(x - ex) < 50 and abs(y - ey) < 52 for ex, ey in F.eye_centres())
        in_mouth = abs(x) < 52 and abs(y - F.MOUTH[1]) < 30
        if not on_hair or in_eyes or in_mouth:
            return False
        return not any((x - px) ** 2 + (y - py) ** 2 < (r + pr + 14) ** 2 for px, py, pr in placed)

    for x, y, r in _scatter(S.rng("drops"), 34, 2000, drop, fits):
        water_drop(ctx, x, y, r)


def generate(out_dir):
    for bone, draw in sorted(ERASE_DRAW.items()):
        surf, ctx = _canvas(bone)
        draw(ctx)
        S.save_png(surf, out_dir / erase_path(bone))
    for bone, draw in sorted(BRUSH_DRAW.items()):
        surf, ctx = _canvas(bone)
        draw(ctx)
        S.save_png(surf, out_dir / brush_path(bone))
    S.save_png(draw_eye_drop_brush(), out_dir / eye_drop_brush_path())
    S.save_png(draw_lather_brush(), out_dir / lather_brush_path())
    S.save_png(draw_eye_drop(), out_dir / eye_drop_path())
    S.save_png(draw_eye_drop_aim(), out_dir / eye_drop_aim_path())
    surf, ctx = S.new_canvas(124, 108)
    draw_froth(ctx, 124, 108)
    S.save_png(surf, out_dir / "content/spa/froth.png")
    surf = F.render(DROPS_W, DROPS_H, DROPS_W / 2.0, DROPS_H / 2.0, draw_drops)
    S.save_png(surf, out_dir / "content/spa/shuidi.png")
