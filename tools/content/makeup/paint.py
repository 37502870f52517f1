"""Full-face colour pictures and icons of the five painted categories.

Every picture "content/makeup/<category>/<c>.png" is 400 x 412 with the face
centre C in its middle and shows only that makeup, in place on the face;
the rest is transparent. The painting reveals it through the brush, so each
picture is the finished look the child paints towards.
"""

import math

import cairo

import faces as F
import style as S

from . import layout as L

W, H = F.CANVAS_W, F.CANVAS_H


def picture_path(category, index):
    return "content/makeup/%s/%d.png" % (category, index)


def icon_path(category, index):
    return "content/makeup/%s/icon/%d.png" % (category, index)


def _cut_eyes(ctx, lid=True):
    """Keep makeup off the eyeballs (and off the lid line of the eye pictures)."""
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    for side in (-1, 1):
        F.eye_path(ctx, side)
        ctx.fill_preserve()
        if lid:
            ctx.set_line_width(3)
            ctx.stroke()
        ctx.new_path()
    ctx.restore()


# --- colour sets -------------------------------------------------------------

SHADOW_COLORS = S.RAINBOW[:20]
LINER_COLORS = [S.hex_color(c) for c in ("#3a2436", "#6b4029", "#2c3f7a", "#6d3aa8", "#1f7c7a", "#d6478a")]
LASH_COLORS = [S.hex_color(c) for c in ("#2a1c26", "#5a3a2a", "#27386e", "#6a3aa0", "#d2468a", "#1f7a78", "#b08a2a")]
LASH_STYLES = ["natural", "long", "dramatic", "flirty", "doll"]
BLUSH_COLORS = [S.hex_color(c) for c in (
    "#ff8fab", "#ff7a8a", "#ff9f80", "#ffb38a", "#f78fb3", "#e87aa8", "#ff6f91",
    "#d98fd0", "#c9a0f0", "#ffa3a3", "#f4a3c2", "#ff8c69", "#e9967a", "#ffb6c1")]
BLUSH_SHAPES = ["round"] * 10 + ["heart"] * 4
LIP_COLORS = [S.hex_color(c) for c in (
    "#ff6f91", "#e8476e", "#c2185b", "#ff8a80", "#ff5252", "#d81b60", "#f48fb1",
    "#ba68c8", "#8e24aa", "#ff9e80", "#e57373", "#b5485d", "#f06292", "#ffab91",
    "#9c27b0", "#ff80ab", "#d4145a")]


def lash_variant(index):
    """Eyelash picture index -> (style, colour): styles first, then colours."""
    return LASH_STYLES[index % len(LASH_STYLES)], LASH_COLORS[(index // len(LASH_STYLES)) % len(LASH_COLORS)]


# --- drawing -----------------------------------------------------------------

def draw_eye_shadow(ctx, color):
    for side in (-1, 1):
        ex, ey = side * F.EYE_DX, F.EYE_Y
        ctx.save()
        S.smooth_closed(ctx, [(ex - side * 44, ey + 4), (ex - side * 40, ey - 36), (ex, ey - 60),
                              (ex + side * 42, ey - 48), (ex + side * 56, ey - 8), (ex + side * 40, ey + 6)])
        ctx.clip()
        pat = cairo.RadialGradient(ex + side * 6, ey - 8, 10, ex + side * 6, ey - 12, 52)
        pat.add_color_stop_rgba(0, *S.with_alpha(color, 0.95))
        pat.add_color_stop_rgba(0.6, *S.with_alpha(color, 0.7))
        pat.add_color_stop_rgba(1, *S.with_alpha(color, 0.0))
        ctx.set_source(pat)
        ctx.paint()
        g = S.rng("shimmer", side)
        for _ in range(10):
            x, y = ex + g.uniform(-38, 44) * side, ey + g.uniform(-50, -6)
            ctx.arc(x, y, g.uniform(0.8, 1.8), 0, 2 * math.pi)
            S.fill(ctx, S.with_alpha(S.WHITE, 0.8), preserve=False)
        ctx.restore()
    _cut_eyes(ctx)


def draw_eyeliner(ctx, color):
    for side in (-1, 1):
        pts = F.upper_lid_points(side, lift=1.5)
        ctx.new_path()
        S.smooth_open(ctx, pts)
        S.stroke(ctx, 6.5, color)
        # a tapered wing flicking up from the outer corner
        ox, oy = pts[-1]
        ctx.new_path()
        ctx.move_to(ox - side * 14, oy - 10)
        ctx.curve_to(ox - side * 2, oy - 6, ox + side * 10, oy - 10, ox + side * 20, oy - 20)
        ctx.curve_to(ox + side * 12, oy - 6, ox + side * 2, oy + 3, ox - side * 10, oy + 1)
        ctx.close_path()
        S.fill(ctx, color, preserve=False)
        ctx.new_path()
        S.smooth_open(ctx, pts)
        S.stroke(ctx, 2.0, S.with_alpha(S.lighten(color, 0.4), 0.7))
    _cut_eyes(ctx, lid=False)


def draw_eyelash(ctx, style, color):
    count, length, width, lower = {
        "natural": (7, 12, 2.6, False),
        "long": (9, 20, 2.8, False),
        "dramatic": (12, 22, 3.6, False),
        "flirty": (9, 16, 3.0, False),
        "doll": (10, 18, 3.0, True),
    }[style]
    for side in (-1, 1):
        ex, ey = side * F.EYE_DX, F.EYE_Y
        ctx.new_path()
        S.smooth_open(ctx, F.upper_lid_points(side))
        S.stroke(ctx, 4.0, color)
        for i in range(count):
            t = (i + 0.5) / count
            px, py = F.lash_root(side, t)
            ln = length * (0.7 + 0.6 * t if style == "flirty" else 0.85 + 0.3 * math.sin(t * math.pi))
            out = -math.pi / 2 + side * (t - 0.35) * 1.6
            cx = px + math.cos(out) * ln * 0.5
            cy = py + math.sin(out) * ln * 0.5
            tx = px + math.cos(out + side * 0.5) * ln
            ty = py + math.sin(out + side * 0.5) * ln
            ctx.move_to(px, py)
            ctx.curve_to(cx, cy, cx, cy, tx, ty)
        S.stroke(ctx, width, color)
        if lower:
            for i in range(5):
                t = (i + 1) / 6.0
                px = ex + side * (-F.EYE_RX * 0.8 + 1.6 * F.EYE_RX * t)
                py = ey + math.sin(t * math.pi) * F.EYE_RY * 0.92
                ctx.move_to(px, py)
                ctx.line_to(px + side * (t - 0.4) * 6, py + 8)
            S.stroke(ctx, 2.0, color)
    _cut_eyes(ctx, lid=False)


def draw_blusher(ctx, color, shape):
    for side in (-1, 1):
        cx, cy = side * F.CHEEK_DX, F.CHEEK_Y
        if shape == "heart":
            S.soft_glow(ctx, cx, cy, F.CHEEK_R * 1.2, color, alpha=0.35)
            S.heart_path(ctx, cx, cy + 2, 46)
            S.fill(ctx, S.with_alpha(color, 0.55), preserve=False)
        else:
            S.soft_glow(ctx, cx, cy, F.CHEEK_R * 1.25, color, alpha=0.62)
        for k in range(3):
            x = cx - 14 + k * 14
            ctx.move_to(x - 4, cy + 4)
            ctx.line_to(x + 2, cy - 6)
        S.stroke(ctx, 2.0, S.with_alpha(S.WHITE, 0.55))


def draw_lipstick(ctx, color, index):
    F.lips_path(ctx, grow=0.5)
    S.fill_shaded(ctx, color, F.MOUTH[0], F.MOUTH[1], 42, light=0.3, shade=0.25)
    S.stroke(ctx, 2.0, S.darken(color, 0.4))
    mx, my = F.MOUTH
    ctx.move_to(mx - F.LIP_RX * 0.85, my + 1)
    ctx.curve_to(mx - 10, my + 6, mx + 10, my + 6, mx + F.LIP_RX * 0.85, my + 1)
    S.stroke(ctx, 2.0, S.darken(color, 0.55))
    S.gloss(ctx, mx - 12, my + 11, 10, 3.5, alpha=0.7, angle=0)
    S.gloss(ctx, mx + 14, my - 8, 5, 2, alpha=0.5, angle=0)
    if index % 4 == 3:   # every fourth shade has glitter
        g = S.rng("lip-glitter", index)
        ctx.save()
        F.lips_path(ctx)
        ctx.clip()
        for _ in range(26):
            ctx.arc(mx + g.uniform(-38, 38), my + g.uniform(-14, 22), g.uniform(0.8, 1.6), 0, 2 * math.pi)
            S.fill(ctx, S.with_alpha(S.WHITE, 0.9), preserve=False)
        ctx.restore()


def picture(category, index):
    surf, ctx = S.new_canvas(W, H)
    ctx.translate(W / 2.0, H / 2.0)
    if category == "eye_shadow":
        draw_eye_shadow(ctx, SHADOW_COLORS[index])
    elif category == "eyeliner":
        draw_eyeliner(ctx, LINER_COLORS[index])
    elif category == "eyelash":
        draw_eyelash(ctx, *lash_variant(index))
    elif category == "blusher":
        draw_blusher(ctx, BLUSH_COLORS[index], BLUSH_SHAPES[index])
    else:
        draw_lipstick(ctx, LIP_COLORS[index], index)
    return surf


# --- icons ---------------------------------------------------------------------

def icon(category, index):
    n = L.ICON
    surf, ctx = S.new_canvas(n, n)
    S.icon_disc(ctx, n, n)
    c = n / 2.0
    if category == "eye_shadow":
        color = SHADOW_COLORS[index]
        ctx.arc(c, c, 30, 0, 2 * math.pi)
        S.fill(ctx, S.SILVER)
        S.stroke(ctx, 2.5)
        ctx.arc(c, c, 24, 0, 2 * math.pi)
        S.fill_shaded(ctx, color, c, c, 24, light=0.4, shade=0.2)
        S.gloss(ctx, c - 8, c - 9, 7, 4, alpha=0.8)
        S.sparkle(ctx, c + 10, c + 8, 6)
    elif category == "eyeliner":
        color = LINER_COLORS[index]
        ctx.move_to(18, 62)
        ctx.curve_to(36, 44, 62, 42, 80, 46)
        ctx.line_to(88, 30)
        S.stroke(ctx, 9, color)
        S.rounded_rect(ctx, 58, 58, 30, 12, 5)
        S.fill(ctx, color)
        S.stroke(ctx, 2)
    elif category == "eyelash":
        style, color = lash_variant(index)
        ctx.save()
        ctx.translate(c, c + 12)
        ctx.scale(0.78, 0.78)
        ctx.translate(-F.EYE_DX, -F.EYE_Y)
        lashes, lctx = S.new_canvas(W, H)
        lctx.translate(W / 2.0, H / 2.0)
        draw_eyelash(lctx, style, color)
        ctx.set_source_surface(lashes, -W / 2.0, -H / 2.0)
        ctx.rectangle(0, -H / 2.0, W / 2.0, H)
        ctx.fill()
        ctx.restore()
    elif category == "blusher":
        color = BLUSH_COLORS[index]
        S.rounded_rect(ctx, 18, 24, 64, 52, 16)
        S.fill_shaded(ctx, S.PINK, c, c, 40)
        S.stroke(ctx, 2.5)
        if BLUSH_SHAPES[index] == "heart":
            S.heart_path(ctx, c, c + 2, 40)
        else:
            ctx.arc(c, c, 20, 0, 2 * math.pi)
        S.fill_shaded(ctx, color, c, c, 22, light=0.35, shade=0.15)
        S.stroke(ctx, 1.8, S.darken(color, 0.4))
    else:
        color = LIP_COLORS[index]
        S.rounded_rect(ctx, 36, 52, 28, 34, 4)
        S.fill_shaded(ctx, S.GOLD, c, 69, 24)
        S.stroke(ctx, 2.5)
        ctx.new_path()
        ctx.move_to(39, 54)
        ctx.line_to(39, 30)
        ctx.curve_to(42, 18, 56, 12, 61, 16)
        ctx.line_to(61, 54)
        ctx.close_path()
        S.fill_shaded(ctx, color, 50, 34, 22, light=0.35, shade=0.2)
        S.stroke(ctx, 2.5)
        S.gloss(ctx, 45, 34, 3, 9, alpha=0.7, angle=0)
    return surf


def generate(out_dir):
    for category in L.PAINTED:
        for i in range(L.COUNTS[category]):
            S.save_png(picture(category, i), out_dir / picture_path(category, i))
            S.save_png(icon(category, i), out_dir / icon_path(category, i))
