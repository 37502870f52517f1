"""Pictures of the spa shelf tools.

Every tool has three pictures under "content/spa/tool/":
  <name>_default.png  the tool resting on its shelf tile
  <name>_select.png   the empty, glowing tile shown while the tool is held
  <name>_use.png      the tool alone, larger, following the finger
Each draw function paints the tool into its use box and returns the grip
(where the finger holds it) and the tip (where it works), in pixels with y
down; the tool table turns them into the normalised drag and response
points (y up).
"""

import math

import style as S

USE = 180          # use pictures are USE x USE
TILE = 132         # shelf tiles


def _bottle(ctx, x, y, w, h, color, r=18):
    S.rounded_rect(ctx, x, y, w, h, r)
    S.fill_shaded(ctx, color, x + w / 2, y + h / 2, max(w, h) * 0.6)
    S.stroke(ctx, 3.5)
    S.gloss(ctx, x + w * 0.28, y + h * 0.3, w * 0.1, h * 0.22, alpha=0.6, angle=0)


def _label(ctx, cx, cy, w, h, color):
    S.rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 8)
    S.fill(ctx, S.CREAM)
    S.stroke(ctx, 2.0, S.OUTLINE_LIGHT)
    S.heart_path(ctx, cx, cy + 1, min(w, h) * 0.55)
    S.fill(ctx, color, preserve=False)


def draw_cleansing_milk(ctx):
    """Pump bottle of cleansing milk, nozzle to the upper left."""
    ctx.save()
    ctx.translate(100, 100)
    ctx.rotate(-0.5)
    _bottle(ctx, -32, -20, 64, 96, S.hex_color("#fdf7ff"))
    _label(ctx, 0, 30, 44, 34, S.PINK_DEEP)
    S.rounded_rect(ctx, -12, -44, 24, 26, 5)
    S.fill_shaded(ctx, S.PINK, 0, -30, 20)
    S.stroke(ctx, 3)
    S.rounded_rect(ctx, -42, -56, 56, 14, 6)
    S.fill_shaded(ctx, S.PINK_DEEP, -14, -49, 30)
    S.stroke(ctx, 3)
    ctx.restore()
    tip = (100 + math.cos(-0.5) * -42 - math.sin(-0.5) * -49, 100 + math.sin(-0.5) * -42 + math.cos(-0.5) * -49)
    # a drop of milk at the nozzle
    ctx.arc(tip[0] - 6, tip[1] + 8, 8, 0, 2 * math.pi)
    S.fill(ctx, S.WHITE)
    S.stroke(ctx, 2, S.OUTLINE_LIGHT)
    return (110, 120), (tip[0] - 6, tip[1] + 8)


def draw_spray(ctx):
    """Water spray bottle, nozzle to the left."""
    _bottle(ctx, 72, 66, 70, 100, S.hex_color("#bfe6ff", 0.95), r=20)
    ctx.rectangle(80, 112, 54, 34)
    S.fill(ctx, S.with_alpha(S.SKY_DEEP, 0.45), preserve=False)
    S.rounded_rect(ctx, 88, 40, 40, 30, 6)
    S.fill_shaded(ctx, S.MINT_DEEP, 108, 55, 24)
    S.stroke(ctx, 3)
    S.rounded_rect(ctx, 40, 34, 64, 18, 7)
    S.fill_shaded(ctx, S.MINT_DEEP, 72, 43, 34)
    S.stroke(ctx, 3)
    ctx.move_to(118, 60)
    ctx.curve_to(150, 66, 150, 96, 132, 104)
    S.stroke(ctx, 5, S.OUTLINE)
    ctx.move_to(118, 60)
    ctx.curve_to(150, 66, 150, 96, 132, 104)
    S.stroke(ctx, 3, S.MINT)
    for k, (dx, dy) in enumerate(((-14, -10), (-20, 2), (-14, 14))):
        ctx.arc(38 + dx, 43 + dy, 3, 0, 2 * math.pi)
        S.fill(ctx, S.with_alpha(S.SKY_DEEP, 0.8), preserve=False)
    return (108, 130), (44, 43)


def draw_tube(ctx, color, cream, cap):
    """Squeezed cream tube pointing to the upper left with a blob at the tip."""
    ctx.save()
    ctx.translate(104, 104)
    ctx.rotate(-0.75)
    ctx.new_path()
    ctx.move_to(-22, -40)
    ctx.line_to(22, -40)
    ctx.line_to(34, 56)
    ctx.line_to(-34, 56)
    ctx.close_path()
    S.fill_shaded(ctx, color, 0, 10, 70)
    S.stroke(ctx, 3.5)
    S.rounded_rect(ctx, -38, 52, 76, 14, 4)
    S.fill_shaded(ctx, S.darken(color, 0.15), 0, 59, 40)
    S.stroke(ctx, 3)
    _label(ctx, 0, 12, 34, 30, S.darken(color, 0.35))
    S.rounded_rect(ctx, -14, -62, 28, 24, 5)
    S.fill_shaded(ctx, cap, 0, -50, 18)
    S.stroke(ctx, 3)
    ctx.arc(0, -72, 13, 0, 2 * math.pi)
    S.fill_shaded(ctx, cream, 0, -72, 13)
    S.stroke(ctx, 2.5)
    ctx.restore()
    a = -0.75
    tip = (104 + 72 * math.sin(a), 104 - 72 * math.cos(a))
    return (112, 116), tip


def draw_scrub(ctx):
    return draw_tube(ctx, S.hex_color("#ffc9a3"), S.hex_color("#ffd7b8"), S.PEACH_DEEP)


def draw_acne_cream(ctx):
    return draw_tube(ctx, S.hex_color("#c8f0dc"), S.WHITE, S.MINT_DEEP)


def draw_eye_drops(ctx):
    """Little dropper bottle pointing down with a drop at its tip."""
    _bottle(ctx, 68, 20, 54, 76, S.hex_color("#d7e9ff"), r=14)
    _label(ctx, 95, 60, 36, 28, S.SKY_DEEP)
    ctx.new_path()
    ctx.move_to(80, 96)
    ctx.line_to(110, 96)
    ctx.line_to(100, 136)
    ctx.line_to(90, 136)
    ctx.close_path()
    S.fill_shaded(ctx, S.SKY, 95, 116, 22)
    S.stroke(ctx, 3)
    from .overlays import water_drop
    water_drop(ctx, 95, 156, 8)
    # Held by the bottom of the bottle, just above the nozzle, so the finger
    # is close over the tip and the drop lands a short way below both.
    return (95, 86), (95, 158)


def draw_shampoo(ctx):
    """Shampoo bottle with bubbles, flip cap to the upper left."""
    ctx.save()
    ctx.translate(104, 108)
    ctx.rotate(-0.55)
    ctx.new_path()
    S.smooth_closed(ctx, [(-30, -40), (30, -40), (40, 10), (36, 62), (-36, 62), (-40, 10)])
    S.fill_shaded(ctx, S.LILAC, 0, 10, 70)
    S.stroke(ctx, 3.5)
    S.gloss(ctx, -18, 0, 6, 22, alpha=0.6, angle=0)
    _label(ctx, 6, 18, 40, 34, S.LILAC_DEEP)
    S.rounded_rect(ctx, -20, -62, 40, 24, 7)
    S.fill_shaded(ctx, S.PINK_DEEP, 0, -50, 24)
    S.stroke(ctx, 3)
    ctx.restore()
    g = S.rng("shampoo-bubbles")
    for _ in range(4):
        x, y, r = g.uniform(30, 80), g.uniform(14, 50), g.uniform(6, 11)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        S.fill(ctx, S.with_alpha(S.WHITE, 0.9))
        S.stroke(ctx, 1.8, S.with_alpha(S.LILAC_DEEP, 0.8))
    a = -0.55
    tip = (104 + 66 * math.sin(a), 108 - 66 * math.cos(a))
    return (112, 124), tip


def draw_shower(ctx):
    """Hand shower: round head upper left (spraying), handle to the lower right."""
    ctx.save()
    ctx.translate(92, 92)
    ctx.rotate(-0.78)
    S.rounded_rect(ctx, -13, -10, 26, 104, 12)
    S.fill_shaded(ctx, S.SILVER, 0, 30, 50)
    S.stroke(ctx, 3.5)
    ctx.restore()
    hx, hy = 62, 62
    S.ellipse(ctx, hx, hy, 48, 48)
    S.fill_shaded(ctx, S.SILVER, hx, hy, 48)
    S.stroke(ctx, 3.5)
    S.ellipse(ctx, hx, hy, 36, 36)
    S.fill_shaded(ctx, S.SKY, hx, hy, 36, light=0.4, shade=0.1)
    S.stroke(ctx, 2.5, S.OUTLINE_LIGHT)
    for ring, count in ((0, 1), (14, 6), (26, 12)):
        for k in range(count):
            a = 2 * math.pi * k / count
            ctx.arc(hx + math.cos(a) * ring, hy + math.sin(a) * ring, 3, 0, 2 * math.pi)
            S.fill(ctx, S.darken(S.SKY_DEEP, 0.3), preserve=False)
    S.gloss(ctx, hx - 22, hy - 24, 10, 5, alpha=0.8)
    return (140, 142), (hx, hy)


def draw_dryer(ctx):
    """Hair dryer blowing to the left, handle down."""
    S.rounded_rect(ctx, 96, 84, 34, 80, 14)
    S.fill_shaded(ctx, S.PINK_DEEP, 113, 124, 40)
    S.stroke(ctx, 3.5)
    ctx.arc(112, 70, 46, 0, 2 * math.pi)
    S.fill_shaded(ctx, S.PINK, 112, 70, 46)
    S.stroke(ctx, 3.5)
    ctx.new_path()
    ctx.move_to(80, 44)
    ctx.line_to(28, 52)
    ctx.line_to(28, 88)
    ctx.line_to(80, 96)
    ctx.close_path()
    S.fill_shaded(ctx, S.PINK, 54, 70, 40)
    S.stroke(ctx, 3.5)
    S.rounded_rect(ctx, 16, 48, 16, 44, 5)
    S.fill_shaded(ctx, S.LILAC_DEEP, 24, 70, 22)
    S.stroke(ctx, 3)
    ctx.arc(124, 70, 18, 0, 2 * math.pi)
    S.fill_shaded(ctx, S.CREAM, 124, 70, 18)
    S.stroke(ctx, 2.5)
    for k in range(4):
        a = k * math.pi / 2 + 0.4
        ctx.move_to(124, 70)
        ctx.line_to(124 + math.cos(a) * 14, 70 + math.sin(a) * 14)
    S.stroke(ctx, 2.2, S.OUTLINE_LIGHT)
    S.rounded_rect(ctx, 102, 112, 22, 12, 4)
    S.fill(ctx, S.LEMON)
    S.stroke(ctx, 2)
    S.gloss(ctx, 96, 44, 14, 7, alpha=0.7)
    return (113, 140), (16, 70)


def draw_needle(ctx):
    """Acne needle: a slim silver stick with a loop, point to the lower left."""
    ctx.save()
    ctx.translate(90, 90)
    ctx.rotate(0.78)
    S.rounded_rect(ctx, -9, -70, 18, 96, 8)
    S.fill_shaded(ctx, S.LILAC, 0, -20, 50)
    S.stroke(ctx, 3.2)
    for k in range(4):
        ctx.move_to(-8, -50 + k * 12)
        ctx.line_to(8, -50 + k * 12)
    S.stroke(ctx, 1.6, S.OUTLINE_LIGHT)
    ctx.new_path()
    ctx.move_to(-4, 26)
    ctx.line_to(4, 26)
    ctx.line_to(0, 74)
    ctx.close_path()
    S.fill_shaded(ctx, S.SILVER, 0, 50, 30)
    S.stroke(ctx, 2.5)
    ctx.new_path()
    ctx.arc(0, -84, 12, 0, 2 * math.pi)
    S.stroke(ctx, 6, S.OUTLINE)
    ctx.arc(0, -84, 12, 0, 2 * math.pi)
    S.stroke(ctx, 3, S.SILVER)
    ctx.restore()
    a = 0.78
    tip = (90 - 74 * math.sin(a), 90 + 74 * math.cos(a))
    return (108, 72), tip


def draw_tweezers(ctx):
    """Tweezers with their points to the lower left."""
    ctx.save()
    ctx.translate(96, 84)
    ctx.rotate(0.7)
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(side * 4, -70)
        ctx.curve_to(side * 20, -40, side * 16, 20, side * 3, 70)
        ctx.line_to(side * 1, 70)
        ctx.curve_to(side * 8, 20, side * 8, -40, 0, -70)
        ctx.close_path()
        S.fill_shaded(ctx, S.SILVER, side * 8, 0, 60)
        S.stroke(ctx, 3)
    S.rounded_rect(ctx, -7, -80, 14, 18, 5)
    S.fill_shaded(ctx, S.PINK_DEEP, 0, -71, 12)
    S.stroke(ctx, 2.5)
    S.rounded_rect(ctx, -15, -20, 30, 16, 6)
    S.fill(ctx, S.with_alpha(S.PINK, 0.9))
    S.stroke(ctx, 2)
    ctx.restore()
    a = 0.7
    tip = (96 - 70 * math.sin(a), 84 + 70 * math.cos(a))
    return (104, 80), tip


def draw_mask_brush(ctx):
    """Flat mask brush loaded with mint mask, bristles to the upper left."""
    ctx.save()
    ctx.translate(100, 100)
    ctx.rotate(-0.78)
    S.rounded_rect(ctx, -9, -10, 18, 92, 8)
    S.fill_shaded(ctx, S.PEACH_DEEP, 0, 36, 50)
    S.stroke(ctx, 3)
    S.rounded_rect(ctx, -16, -34, 32, 28, 4)
    S.fill_shaded(ctx, S.SILVER, 0, -20, 22)
    S.stroke(ctx, 3)
    ctx.new_path()
    ctx.move_to(-16, -34)
    ctx.curve_to(-22, -60, -18, -80, 0, -86)
    ctx.curve_to(18, -80, 22, -60, 16, -34)
    ctx.close_path()
    S.fill_shaded(ctx, S.hex_color("#a8e6c4"), 0, -60, 30)
    S.stroke(ctx, 3)
    ctx.restore()
    a = -0.78
    tip = (100 + 72 * math.sin(a), 100 - 72 * math.cos(a))
    return (126, 126), tip


def draw_sponge(ctx):
    """Soft wet sponge that wipes the mask off."""
    pts = S.blob_points(90, 92, 58, count=10, wobble=0.08, seed="sponge", squash=0.78)
    S.outlined_blob(ctx, pts, S.LEMON, 3.5)
    g = S.rng("sponge-holes")
    for _ in range(14):
        x, y = g.uniform(50, 130), g.uniform(66, 118)
        S.ellipse(ctx, x, y, g.uniform(3, 6), g.uniform(2, 4))
        S.fill(ctx, S.with_alpha(S.LEMON_DEEP, 0.9), preserve=False)
    from .overlays import water_drop
    water_drop(ctx, 60, 148, 7)
    water_drop(ctx, 104, 154, 6)
    return (100, 100), (90, 92)


def draw_powder_puff(ctx):
    """Round powder puff with a satin ribbon."""
    ctx.arc(88, 96, 62, 0, 2 * math.pi)
    S.fill_shaded(ctx, S.hex_color("#ffe3ec"), 88, 96, 62, light=0.5, shade=0.12)
    S.stroke(ctx, 3.5)
    ctx.arc(88, 96, 46, 0, 2 * math.pi)
    S.stroke(ctx, 2, S.with_alpha(S.PINK_DEEP, 0.6))
    S.rounded_rect(ctx, 58, 30, 60, 20, 10)
    S.fill_shaded(ctx, S.PINK_DEEP, 88, 40, 30)
    S.stroke(ctx, 3)
    S.heart_path(ctx, 88, 96, 26)
    S.fill(ctx, S.with_alpha(S.PINK_DEEP, 0.7), preserve=False)
    for x, y in ((50, 150), (136, 140), (142, 64)):
        S.sparkle(ctx, x, y, 10, S.LEMON_DEEP)
    return (88, 60), (88, 110)


TOOLS = {
    "cleansing_milk": draw_cleansing_milk,
    "spray": draw_spray,
    "scrub": draw_scrub,
    "eye_drops": draw_eye_drops,
    "shampoo": draw_shampoo,
    "shower": draw_shower,
    "dryer": draw_dryer,
    "needle": draw_needle,
    "acne_cream": draw_acne_cream,
    "tweezers": draw_tweezers,
    "mask_brush": draw_mask_brush,
    "sponge": draw_sponge,
    "powder_puff": draw_powder_puff,
}

TILE_COLORS = {
    "cleansing_milk": S.PINK, "spray": S.SKY, "scrub": S.PEACH, "eye_drops": S.SKY,
    "shampoo": S.LILAC, "shower": S.SKY, "dryer": S.PINK, "needle": S.LILAC,
    "acne_cream": S.MINT, "tweezers": S.PEACH, "mask_brush": S.MINT, "sponge": S.LEMON,
    "powder_puff": S.PINK,
}


def picture_path(name, kind):
    return "content/spa/tool/%s_%s.png" % (name, kind)


def points(name):
    """(drag point, response point) of a tool, normalised with y up."""
    surf, ctx = S.new_canvas(USE, USE)
    grip, tip = TOOLS[name](ctx)
    return ((grip[0] / USE, 1.0 - grip[1] / USE), (tip[0] / USE, 1.0 - tip[1] / USE))


def _tile(ctx, color, lit):
    S.rounded_rect(ctx, 6, 6, TILE - 12, TILE - 12, 28)
    S.fill_shaded(ctx, S.lighten(color, 0.55 if not lit else 0.2), TILE / 2, TILE / 2, TILE * 0.6,
                  light=0.4, shade=0.08)
    S.stroke(ctx, 3.5, S.darken(color, 0.35) if not lit else S.ROSE)


def generate(out_dir):
    for name, draw in sorted(TOOLS.items()):
        use, uctx = S.new_canvas(USE, USE)
        draw(uctx)
        S.save_png(use, out_dir / picture_path(name, "use"))
        for kind in ("default", "select"):
            surf, ctx = S.new_canvas(TILE, TILE)
            lit = kind == "select"
            if lit:
                S.soft_glow(ctx, TILE / 2, TILE / 2, TILE / 2, S.LEMON, alpha=0.9)
            _tile(ctx, TILE_COLORS[name], lit)
            if not lit:
                ctx.save()
                ctx.translate(TILE / 2, TILE / 2)
                ctx.scale(0.64, 0.64)
                ctx.translate(-USE / 2, -USE / 2)
                ctx.set_source_surface(use, 0, 0)
                ctx.paint()
                ctx.restore()
            else:
                for x, y in ((34, 36), (98, 42), (66, 96)):
                    S.sparkle(ctx, x, y, 14, S.WHITE)
            S.save_png(surf, out_dir / picture_path(name, kind))
