"""Coloured symbols of the makeup categories and the dress-up categories,
drawn on the shelf check boxes and the category buttons. Each draws into a
box of about s x s centred at (cx, cy)."""

import math

import style as S


def _ink(ctx, s):
    return max(2.0, s / 30.0)


# --- makeup --------------------------------------------------------------------

def eye(ctx, cx, cy, s):
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.new_path()
    ctx.move_to(cx - h * 0.95, cy)
    ctx.curve_to(cx - h * 0.4, cy - h * 0.75, cx + h * 0.4, cy - h * 0.75, cx + h * 0.95, cy)
    ctx.curve_to(cx + h * 0.4, cy + h * 0.7, cx - h * 0.4, cy + h * 0.7, cx - h * 0.95, cy)
    ctx.close_path()
    S.fill(ctx, S.WHITE)
    S.stroke(ctx, w)
    ctx.arc(cx, cy, h * 0.36, 0, 2 * math.pi)
    S.fill_shaded(ctx, S.IRIS[0], cx, cy, h * 0.36)
    S.stroke(ctx, w * 0.7)
    ctx.arc(cx, cy, h * 0.16, 0, 2 * math.pi)
    S.fill(ctx, S.OUTLINE, preserve=False)
    S.gloss(ctx, cx - h * 0.12, cy - h * 0.13, h * 0.08, h * 0.08, alpha=0.95)
    for i in range(5):  # lashes
        a = math.radians(-150 + i * 30)
        x0, y0 = cx + math.cos(a) * h * 0.62, cy - h * 0.42 + math.sin(a) * h * 0.1
        ctx.move_to(x0, y0)
        ctx.line_to(x0 + math.cos(a) * h * 0.22, y0 + math.sin(a) * h * 0.28)
    S.stroke(ctx, w)


def eye_shadow(ctx, cx, cy, s):
    """A compact with three colour pans."""
    w = _ink(ctx, s)
    h = s / 2.0
    S.rounded_rect(ctx, cx - h * 0.9, cy - h * 0.6, h * 1.8, h * 1.2, h * 0.3)
    S.fill_shaded(ctx, S.LILAC, cx, cy, h)
    S.stroke(ctx, w)
    for i, col in enumerate((S.PINK_DEEP, S.SKY_DEEP, S.MINT_DEEP)):
        x = cx + (i - 1) * h * 0.55
        ctx.arc(x, cy, h * 0.23, 0, 2 * math.pi)
        S.fill_shaded(ctx, col, x, cy, h * 0.23)
        S.stroke(ctx, w * 0.7)


def eyeliner(ctx, cx, cy, s):
    """A slim pencil drawing a wing line."""
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.save()
    ctx.translate(cx + h * 0.1, cy - h * 0.1)
    ctx.rotate(math.radians(-40))
    S.rounded_rect(ctx, -h * 0.8, -h * 0.13, h * 1.3, h * 0.26, h * 0.08)
    S.fill_shaded(ctx, S.LILAC_DEEP, 0, 0, h)
    S.stroke(ctx, w)
    ctx.move_to(h * 0.5, -h * 0.13)
    ctx.line_to(h * 0.85, 0)
    ctx.line_to(h * 0.5, h * 0.13)
    ctx.close_path()
    S.fill(ctx, S.PEACH)
    S.stroke(ctx, w)
    ctx.restore()
    ctx.move_to(cx - h * 0.9, cy + h * 0.75)
    ctx.curve_to(cx - h * 0.4, cy + h * 0.55, cx, cy + h * 0.6, cx + h * 0.55, cy + h * 0.35)
    S.stroke(ctx, w * 2.2, S.OUTLINE)


def eyelash(ctx, cx, cy, s):
    """A closed eye with big curly lashes."""
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.move_to(cx - h * 0.8, cy)
    ctx.curve_to(cx - h * 0.3, cy + h * 0.45, cx + h * 0.3, cy + h * 0.45, cx + h * 0.8, cy)
    S.stroke(ctx, w * 2)
    for i in range(6):
        t = (i + 0.5) / 6.0
        x = cx - h * 0.8 + t * h * 1.6
        y = cy + math.sin(t * math.pi) * h * 0.33
        a = math.radians(110 - t * 40) + math.pi
        ctx.move_to(x, y)
        ctx.curve_to(x + math.cos(a) * h * 0.2, y + math.sin(a) * h * 0.4,
                     x + math.cos(a) * h * 0.45, y + math.sin(a) * h * 0.5,
                     x + math.cos(a) * h * 0.55 + h * 0.1, y + math.sin(a) * h * 0.55)
    S.stroke(ctx, w * 1.6)


def blusher(ctx, cx, cy, s):
    """A round powder brush over a pink cheek blob."""
    w = _ink(ctx, s)
    h = s / 2.0
    S.soft_glow(ctx, cx - h * 0.25, cy + h * 0.35, h * 0.6, S.PINK_DEEP, alpha=0.8)
    ctx.save()
    ctx.translate(cx + h * 0.15, cy - h * 0.1)
    ctx.rotate(math.radians(35))
    S.rounded_rect(ctx, -h * 0.12, -h * 0.1, h * 0.24, h * 0.95, h * 0.1)
    S.fill_shaded(ctx, S.BERRY, 0, h * 0.4, h * 0.5)
    S.stroke(ctx, w)
    S.rounded_rect(ctx, -h * 0.16, -h * 0.2, h * 0.32, h * 0.2, h * 0.05)
    S.fill(ctx, S.SILVER)
    S.stroke(ctx, w)
    ctx.move_to(-h * 0.16, -h * 0.2)
    ctx.curve_to(-h * 0.45, -h * 0.55, -h * 0.2, -h * 0.85, 0, -h * 0.85)
    ctx.curve_to(h * 0.2, -h * 0.85, h * 0.45, -h * 0.55, h * 0.16, -h * 0.2)
    ctx.close_path()
    S.fill_shaded(ctx, S.PEACH, 0, -h * 0.5, h * 0.4)
    S.stroke(ctx, w)
    ctx.restore()


def lipstick(ctx, cx, cy, s):
    w = _ink(ctx, s)
    h = s / 2.0
    # case
    S.rounded_rect(ctx, cx - h * 0.32, cy + h * 0.05, h * 0.64, h * 0.85, h * 0.1)
    S.fill_shaded(ctx, S.GOLD, cx, cy + h * 0.5, h * 0.6)
    S.stroke(ctx, w)
    S.rounded_rect(ctx, cx - h * 0.25, cy - h * 0.25, h * 0.5, h * 0.32, h * 0.05)
    S.fill(ctx, S.SILVER)
    S.stroke(ctx, w)
    # slanted bullet
    ctx.move_to(cx - h * 0.2, cy - h * 0.25)
    ctx.line_to(cx - h * 0.2, cy - h * 0.6)
    ctx.line_to(cx + h * 0.2, cy - h * 0.9)
    ctx.line_to(cx + h * 0.2, cy - h * 0.25)
    ctx.close_path()
    S.fill_shaded(ctx, S.ROSE, cx, cy - h * 0.55, h * 0.4)
    S.stroke(ctx, w)
    S.gloss(ctx, cx - h * 0.08, cy - h * 0.5, h * 0.04, h * 0.15, angle=0)


def earring(ctx, cx, cy, s):
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.arc(cx, cy - h * 0.6, h * 0.12, 0, 2 * math.pi)
    S.fill(ctx, S.GOLD)
    S.stroke(ctx, w)
    ctx.move_to(cx, cy - h * 0.48)
    ctx.line_to(cx, cy - h * 0.15)
    S.stroke(ctx, w * 1.5, S.GOLD)
    ctx.move_to(cx, cy - h * 0.15)
    ctx.line_to(cx + h * 0.4, cy + h * 0.3)
    ctx.line_to(cx, cy + h * 0.85)
    ctx.line_to(cx - h * 0.4, cy + h * 0.3)
    ctx.close_path()
    S.fill_shaded(ctx, S.SKY_DEEP, cx, cy + h * 0.35, h * 0.45, light=0.6)
    S.stroke(ctx, w)
    S.sparkle(ctx, cx - h * 0.1, cy + h * 0.2, h * 0.2)


def necklace(ctx, cx, cy, s):
    w = _ink(ctx, s)
    h = s / 2.0
    for i in range(11):
        a = math.radians(200 - i * 22)
        x = cx + math.cos(a) * h * 0.75
        y = cy - h * 0.25 - math.sin(a) * h * 0.75
        ctx.arc(x, y, h * 0.11, 0, 2 * math.pi)
        S.fill_shaded(ctx, S.CREAM, x, y, h * 0.11, light=0.6)
        S.stroke(ctx, w * 0.7)
    S.heart_path(ctx, cx, cy + h * 0.55, h * 0.5)
    S.fill_shaded(ctx, S.PINK_DEEP, cx, cy + h * 0.55, h * 0.3)
    S.stroke(ctx, w)


MAKEUP = {
    "eye": eye, "eye_shadow": eye_shadow, "eyeliner": eyeliner, "eyelash": eyelash,
    "blusher": blusher, "lipstick": lipstick, "earring": earring, "necklace": necklace,
}


# --- dress-up ------------------------------------------------------------------

def hair(ctx, cx, cy, s):
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.move_to(cx - h * 0.75, cy + h * 0.85)
    ctx.curve_to(cx - h * 1.0, cy - h * 0.2, cx - h * 0.7, cy - h * 0.9, cx, cy - h * 0.9)
    ctx.curve_to(cx + h * 0.7, cy - h * 0.9, cx + h * 1.0, cy - h * 0.2, cx + h * 0.75, cy + h * 0.85)
    ctx.curve_to(cx + h * 0.55, cy + h * 0.6, cx + h * 0.5, cy + h * 0.2, cx + h * 0.45, cy - h * 0.1)
    ctx.curve_to(cx + h * 0.1, cy - h * 0.25, cx - h * 0.2, cy - h * 0.35, cx - h * 0.35, cy - h * 0.5)
    ctx.curve_to(cx - h * 0.45, cy, cx - h * 0.5, cy + h * 0.5, cx - h * 0.75, cy + h * 0.85)
    ctx.close_path()
    S.fill_shaded(ctx, S.HAIR[1], cx, cy, h)
    S.stroke(ctx, w)
    S.gloss(ctx, cx - h * 0.3, cy - h * 0.6, h * 0.2, h * 0.08)


def top(ctx, cx, cy, s):
    """A T-shirt with a heart."""
    w = _ink(ctx, s)
    h = s / 2.0
    pts = [(-0.35, -0.8), (-0.9, -0.45), (-0.7, -0.05), (-0.5, -0.2), (-0.5, 0.85),
           (0.5, 0.85), (0.5, -0.2), (0.7, -0.05), (0.9, -0.45), (0.35, -0.8)]
    ctx.move_to(cx + pts[0][0] * h, cy + pts[0][1] * h)
    for x, y in pts[1:]:
        ctx.line_to(cx + x * h, cy + y * h)
    ctx.curve_to(cx + h * 0.2, cy - h * 0.55, cx - h * 0.2, cy - h * 0.55, cx - h * 0.35, cy - h * 0.8)
    ctx.close_path()
    S.fill_shaded(ctx, S.MINT_DEEP, cx, cy, h)
    S.stroke(ctx, w)
    S.heart_path(ctx, cx, cy + h * 0.15, h * 0.4)
    S.fill(ctx, S.PINK)
    S.stroke(ctx, w * 0.7)


def buttom(ctx, cx, cy, s):
    """A pleated skirt."""
    w = _ink(ctx, s)
    h = s / 2.0
    S.rounded_rect(ctx, cx - h * 0.45, cy - h * 0.75, h * 0.9, h * 0.25, h * 0.06)
    S.fill(ctx, S.BERRY)
    S.stroke(ctx, w)
    ctx.move_to(cx - h * 0.45, cy - h * 0.5)
    ctx.line_to(cx - h * 0.85, cy + h * 0.75)
    ctx.line_to(cx + h * 0.85, cy + h * 0.75)
    ctx.line_to(cx + h * 0.45, cy - h * 0.5)
    ctx.close_path()
    S.fill_shaded(ctx, S.SKY_DEEP, cx, cy, h)
    S.stroke(ctx, w)
    for k in (-0.4, 0, 0.4):
        ctx.move_to(cx + k * h * 0.6, cy - h * 0.45)
        ctx.line_to(cx + k * h * 1.3, cy + h * 0.7)
    S.stroke(ctx, w * 0.6, S.OUTLINE_LIGHT)


def dress(ctx, cx, cy, s):
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.move_to(cx - h * 0.25, cy - h * 0.9)
    ctx.line_to(cx - h * 0.35, cy - h * 0.15)
    ctx.curve_to(cx - h * 0.6, cy + h * 0.2, cx - h * 0.9, cy + h * 0.7, cx - h * 0.9, cy + h * 0.85)
    ctx.curve_to(cx - h * 0.3, cy + h * 0.95, cx + h * 0.3, cy + h * 0.95, cx + h * 0.9, cy + h * 0.85)
    ctx.curve_to(cx + h * 0.9, cy + h * 0.7, cx + h * 0.6, cy + h * 0.2, cx + h * 0.35, cy - h * 0.15)
    ctx.line_to(cx + h * 0.25, cy - h * 0.9)
    ctx.curve_to(cx + h * 0.1, cy - h * 0.6, cx - h * 0.1, cy - h * 0.6, cx - h * 0.25, cy - h * 0.9)
    ctx.close_path()
    S.fill_shaded(ctx, S.PINK_DEEP, cx, cy, h)
    S.stroke(ctx, w)
    ctx.move_to(cx - h * 0.36, cy - h * 0.15)
    ctx.line_to(cx + h * 0.36, cy - h * 0.15)
    S.stroke(ctx, w * 1.6, S.LEMON)
    S.sparkle(ctx, cx + h * 0.3, cy + h * 0.45, h * 0.15)


def shoes(ctx, cx, cy, s):
    """A little strap shoe with a heel."""
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.move_to(cx - h * 0.85, cy + h * 0.2)
    ctx.curve_to(cx - h * 0.85, cy - h * 0.1, cx - h * 0.3, cy - h * 0.05, cx + h * 0.1, cy + h * 0.1)
    ctx.line_to(cx + h * 0.55, cy - h * 0.45)
    ctx.curve_to(cx + h * 0.8, cy - h * 0.55, cx + h * 0.95, cy - h * 0.4, cx + h * 0.85, cy - h * 0.15)
    ctx.line_to(cx + h * 0.8, cy + h * 0.6)
    ctx.line_to(cx + h * 0.65, cy + h * 0.6)
    ctx.line_to(cx + h * 0.6, cy + h * 0.3)
    ctx.curve_to(cx + h * 0.2, cy + h * 0.45, cx - h * 0.3, cy + h * 0.5, cx - h * 0.85, cy + h * 0.2)
    ctx.close_path()
    S.fill_shaded(ctx, S.ROSE, cx, cy, h)
    S.stroke(ctx, w)
    ctx.arc(cx - h * 0.2, cy + h * 0.05, h * 0.12, 0, 2 * math.pi)
    S.fill(ctx, S.LEMON)
    S.stroke(ctx, w * 0.7)


def glove(ctx, cx, cy, s):
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.move_to(cx - h * 0.45, cy + h * 0.85)
    ctx.line_to(cx - h * 0.45, cy - h * 0.05)
    ctx.curve_to(cx - h * 0.8, cy - h * 0.2, cx - h * 0.85, cy - h * 0.45, cx - h * 0.7, cy - h * 0.5)
    ctx.curve_to(cx - h * 0.55, cy - h * 0.55, cx - h * 0.45, cy - h * 0.35, cx - h * 0.38, cy - h * 0.3)
    for i in range(4):
        x0 = cx - h * 0.38 + i * h * 0.23
        ctx.line_to(x0, cy - h * 0.75 + (abs(i - 1.5) * h * 0.1))
        ctx.curve_to(x0, cy - h * 0.95, x0 + h * 0.2, cy - h * 0.95, x0 + h * 0.2, cy - h * 0.75)
    ctx.line_to(cx + h * 0.55, cy + h * 0.85)
    ctx.close_path()
    S.fill_shaded(ctx, S.LILAC_DEEP, cx, cy, h)
    S.stroke(ctx, w)
    S.rounded_rect(ctx, cx - h * 0.5, cy + h * 0.5, h * 1.1, h * 0.35, h * 0.1)
    S.fill(ctx, S.WHITE)
    S.stroke(ctx, w)


def headwear(ctx, cx, cy, s):
    """A little crown."""
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.move_to(cx - h * 0.85, cy + h * 0.55)
    ctx.line_to(cx - h * 0.9, cy - h * 0.5)
    ctx.line_to(cx - h * 0.45, cy - h * 0.05)
    ctx.line_to(cx, cy - h * 0.75)
    ctx.line_to(cx + h * 0.45, cy - h * 0.05)
    ctx.line_to(cx + h * 0.9, cy - h * 0.5)
    ctx.line_to(cx + h * 0.85, cy + h * 0.55)
    ctx.close_path()
    S.fill_shaded(ctx, S.GOLD, cx, cy, h)
    S.stroke(ctx, w)
    for x, col in ((-0.45, S.ROSE), (0, S.SKY_DEEP), (0.45, S.MINT_DEEP)):
        ctx.arc(cx + x * h, cy + h * 0.25, h * 0.12, 0, 2 * math.pi)
        S.fill(ctx, col)
        S.stroke(ctx, w * 0.7)


def bag(ctx, cx, cy, s):
    w = _ink(ctx, s)
    h = s / 2.0
    ctx.arc(cx, cy - h * 0.2, h * 0.45, math.pi, 2 * math.pi)
    S.stroke(ctx, w * 3.2, S.OUTLINE)
    ctx.arc(cx, cy - h * 0.2, h * 0.45, math.pi, 2 * math.pi)
    S.stroke(ctx, w * 1.6, S.BERRY)
    ctx.move_to(cx - h * 0.75, cy - h * 0.2)
    ctx.line_to(cx + h * 0.75, cy - h * 0.2)
    ctx.line_to(cx + h * 0.9, cy + h * 0.8)
    ctx.line_to(cx - h * 0.9, cy + h * 0.8)
    ctx.close_path()
    S.fill_shaded(ctx, S.PINK_DEEP, cx, cy + h * 0.3, h)
    S.stroke(ctx, w)
    ctx.arc(cx, cy + h * 0.15, h * 0.12, 0, 2 * math.pi)
    S.fill(ctx, S.GOLD)
    S.stroke(ctx, w * 0.7)


DRESS = {
    "hair": hair, "top": top, "buttom": buttom, "dress": dress, "shoes": shoes,
    "glove": glove, "headwear": headwear, "bag": bag,
}
