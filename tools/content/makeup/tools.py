"""The five makeup tools and the refresh icon.

Each tool picture "content/makeup/<category>.png" puts the working tip at
the response point the scene gives that tool (normalised, y up):
eye_shadow (0.14, 0.46), eyeliner (0, 1), eyelash (0, 0.9),
blusher (0.4, 0.6), lipstick (0, 1).
"""

import math

import style as S

from . import layout as L

RESPONSE = {
    "eye_shadow": (0.14, 0.46),
    "eyeliner": (0.0, 1.0),
    "eyelash": (0.0, 0.9),
    "blusher": (0.4, 0.6),
    "lipstick": (0.0, 1.0),
}

# The eye-shadow applicator is drawn tall enough (124 px, 99 units at its
# resting scale of 0.8) for a small finger to find it.
SIZES = {"eye_shadow": (240, 124), "eyeliner": (150, 150), "eyelash": (160, 160),
         "blusher": (200, 200), "lipstick": (150, 150)}


def tip_pixel(name):
    w, h = SIZES[name]
    rx, ry = RESPONSE[name]
    return rx * w, (1.0 - ry) * h


def _along(ctx, tip, angle):
    """Frame with the tip at the origin and the tool running along +x."""
    ctx.translate(*tip)
    ctx.rotate(angle)


def draw_eye_shadow(ctx):
    w, h = SIZES["eye_shadow"]
    tx, ty = tip_pixel("eye_shadow")
    # handle
    S.rounded_rect(ctx, 84, ty - 14, w - 90, 28, 14)
    S.fill_shaded(ctx, S.LILAC_DEEP, 160, ty, 90)
    S.stroke(ctx, 3)
    S.rounded_rect(ctx, 62, ty - 20, 30, 40, 7)
    S.fill_shaded(ctx, S.SILVER, 76, ty, 22)
    S.stroke(ctx, 3)
    # a dome of soft bristles round the tip
    S.ellipse(ctx, tx + 14, ty, 40, 52)
    S.fill_shaded(ctx, S.hex_color("#f6c7d9"), tx + 14, ty, 44)
    S.stroke(ctx, 3)
    S.soft_glow(ctx, tx + 4, ty, 20, S.PINK_DEEP, alpha=0.7)


def draw_eyeliner(ctx):
    w, h = SIZES["eyeliner"]
    ctx.save()
    _along(ctx, (2, 2), math.pi / 4)
    length = math.hypot(w, h) - 14
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.line_to(26, -7)
    ctx.line_to(26, 7)
    ctx.close_path()
    S.fill_shaded(ctx, S.hex_color("#3a2436"), 14, 0, 14)
    S.stroke(ctx, 2.5)
    S.rounded_rect(ctx, 24, -11, length - 24, 22, 8)
    S.fill_shaded(ctx, S.PINK_DEEP, length / 2, 0, length / 2)
    S.stroke(ctx, 3)
    S.rounded_rect(ctx, length - 40, -12, 40, 24, 9)
    S.fill_shaded(ctx, S.LILAC_DEEP, length - 20, 0, 20)
    S.stroke(ctx, 3)
    S.gloss(ctx, length / 2, -5, 30, 2.5, alpha=0.6, angle=0)
    ctx.restore()


def draw_eyelash(ctx):
    w, h = SIZES["eyelash"]
    tx, ty = tip_pixel("eyelash")
    ctx.save()
    _along(ctx, (tx + 2, ty), math.pi / 4 - 0.1)
    # spiral mascara wand
    S.ellipse(ctx, 22, 0, 22, 9)
    S.fill(ctx, S.hex_color("#2a1c26"))
    for k in range(9):
        x = 4 + k * 4.6
        ctx.move_to(x, -11)
        ctx.line_to(x + 2, 11)
    S.stroke(ctx, 2.2, S.hex_color("#2a1c26"))
    ctx.move_to(42, 0)
    ctx.line_to(70, 0)
    S.stroke(ctx, 6, S.OUTLINE)
    ctx.move_to(42, 0)
    ctx.line_to(70, 0)
    S.stroke(ctx, 3, S.SILVER)
    length = math.hypot(w, h) - 48
    S.rounded_rect(ctx, 68, -13, length - 68, 26, 10)
    S.fill_shaded(ctx, S.SKY_DEEP, (length + 68) / 2, 0, 60)
    S.stroke(ctx, 3)
    S.rounded_rect(ctx, 68, -13, 20, 26, 6)
    S.fill(ctx, S.GOLD)
    S.stroke(ctx, 2.5)
    S.gloss(ctx, 120, -6, 28, 2.5, alpha=0.6, angle=0)
    ctx.restore()


def draw_blusher(ctx):
    w, h = SIZES["blusher"]
    tx, ty = tip_pixel("blusher")
    ctx.save()
    ctx.translate(tx, ty)
    ctx.rotate(math.pi / 4)
    S.rounded_rect(ctx, 52, -10, 100, 20, 10)
    S.fill_shaded(ctx, S.PINK_DEEP, 100, 0, 60)
    S.stroke(ctx, 3)
    S.rounded_rect(ctx, 36, -18, 26, 36, 6)
    S.fill_shaded(ctx, S.GOLD, 49, 0, 20)
    S.stroke(ctx, 3)
    S.smooth_closed(ctx, [(38, -20), (8, -40), (-34, -30), (-44, 0), (-34, 30), (8, 40), (38, 20)])
    S.fill_shaded(ctx, S.hex_color("#ffd9e4"), 0, 0, 44)
    S.stroke(ctx, 3)
    ctx.restore()
    S.soft_glow(ctx, tx, ty, 22, S.PINK_DEEP, alpha=0.55)


def draw_lipstick(ctx):
    w, h = SIZES["lipstick"]
    ctx.save()
    _along(ctx, (3, 3), math.pi / 4)
    length = math.hypot(w, h) - 36
    # bullet with its slanted tip at the corner
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.curve_to(6, -10, 22, -15, 40, -15)
    ctx.line_to(40, 15)
    ctx.line_to(16, 15)
    ctx.curve_to(6, 12, 0, 6, 0, 0)
    ctx.close_path()
    S.fill_shaded(ctx, S.hex_color("#ff5f8f"), 20, 0, 26)
    S.stroke(ctx, 3)
    S.rounded_rect(ctx, 38, -19, 26, 38, 5)
    S.fill_shaded(ctx, S.GOLD, 51, 0, 22)
    S.stroke(ctx, 3)
    S.rounded_rect(ctx, 62, -22, length - 62, 44, 8)
    S.fill_shaded(ctx, S.BERRY, (length + 62) / 2, 0, 60)
    S.stroke(ctx, 3)
    S.heart_path(ctx, (length + 62) / 2, 0, 22)
    S.fill(ctx, S.with_alpha(S.PINK, 0.9), preserve=False)
    S.gloss(ctx, 18, -6, 8, 3, alpha=0.7, angle=0)
    ctx.restore()


DRAW = {"eye_shadow": draw_eye_shadow, "eyeliner": draw_eyeliner, "eyelash": draw_eyelash,
        "blusher": draw_blusher, "lipstick": draw_lipstick}


def refresh_icon():
    """Circular arrow on a badge: "start this makeup again"."""
    n = L.ICON
    surf, ctx = S.new_canvas(n, n)
    S.icon_disc(ctx, n, n, color=S.CREAM, ring=S.MINT_DEEP)
    c = n / 2.0
    ctx.new_path()
    ctx.arc(c, c, 24, -math.pi * 0.35, math.pi * 1.35)
    S.stroke(ctx, 12, S.OUTLINE)
    ctx.arc(c, c, 24, -math.pi * 0.35, math.pi * 1.35)
    S.stroke(ctx, 7, S.MINT_DEEP)
    a = -math.pi * 0.35
    ex, ey = c + math.cos(a) * 24, c + math.sin(a) * 24
    ctx.move_to(ex + 14, ey + 6)
    ctx.line_to(ex - 4, ey - 14)
    ctx.line_to(ex - 8, ey + 12)
    ctx.close_path()
    S.fill(ctx, S.MINT_DEEP)
    S.stroke(ctx, 2.5)
    return surf


def generate(out_dir):
    for name, draw in sorted(DRAW.items()):
        surf, ctx = S.new_canvas(*SIZES[name])
        draw(ctx)
        S.save_png(surf, out_dir / ("content/makeup/%s.png" % name))
    S.save_png(refresh_icon(), out_dir / "content/makeup/icon_refresh.png")
