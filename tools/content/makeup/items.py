"""Swapped (not painted) makeup items: eye colours, earrings, necklaces.

Choosing one of these replaces the picture of the bone of that name, so all
pictures of a category have the same size and show the item in place.
Eye picture k is both irises in colour k with the lash line over them.
Earrings and necklaces: picture 0 is "none" (transparent), pictures 1..N
the items, and icon i shows picture i + 1.
"""

import math

import faces as F
import style as S

from . import layout as L


def _box_canvas(name):
    left, top, w, h = L.BOXES[name]
    surf, ctx = S.new_canvas(w, h)
    ctx.translate(-left, -top)
    return surf, ctx


def eye_picture(index):
    surf, ctx = _box_canvas("eye")
    F.draw_irises(ctx, S.IRIS[index])
    return surf


def eye_icon(index):
    """The right eye alone, in colour index, on a badge."""
    n = L.ICON
    surf, ctx = S.new_canvas(n, n)
    S.icon_disc(ctx, n, n)
    ctx.translate(n / 2.0, n / 2.0 + 4)
    ctx.scale(0.95, 0.95)
    ctx.translate(-F.EYE_DX, -F.EYE_Y)
    F.eye_path(ctx, 1)
    S.fill(ctx, S.WHITE)
    S.stroke(ctx, 2, S.OUTLINE_LIGHT)
    ctx.rectangle(0, -200, 400, 400)
    ctx.clip()
    F.draw_irises(ctx, S.IRIS[index])
    return surf


# --- earrings ------------------------------------------------------------------

EARRING_KINDS = ["pearl", "hoop", "heart", "star", "cherry", "flower"]
NECKLACE_KINDS = ["pearls", "heart", "star", "gem", "flowers", "ribbon"]


def draw_earring(ctx, kind, x, y):
    """One earring hanging from the ear lobe at (x, y)."""
    if kind == "pearl":
        ctx.arc(x, y + 8, 10, 0, 2 * math.pi)
        S.fill_shaded(ctx, S.hex_color("#fdf8ff"), x, y + 8, 10, light=0.5, shade=0.2)
        S.stroke(ctx, 2.2)
    elif kind == "hoop":
        ctx.arc(x, y + 22, 20, 0, 2 * math.pi)
        S.stroke(ctx, 7, S.OUTLINE)
        ctx.arc(x, y + 22, 20, 0, 2 * math.pi)
        S.stroke(ctx, 4, S.GOLD)
    else:
        ctx.move_to(x, y)
        ctx.line_to(x, y + 22)
        S.stroke(ctx, 2.5, S.GOLD)
        cy = y + 38
        if kind == "heart":
            S.heart_path(ctx, x, cy, 30)
            S.fill_shaded(ctx, S.ROSE, x, cy, 16)
        elif kind == "star":
            S.star_path(ctx, x, cy, 17, 8)
            S.fill_shaded(ctx, S.LEMON_DEEP, x, cy, 17)
        elif kind == "cherry":
            for dx in (-8, 8):
                ctx.arc(x + dx, cy + 4, 9, 0, 2 * math.pi)
                S.fill_shaded(ctx, S.hex_color("#e8334f"), x + dx, cy + 4, 9)
                S.stroke(ctx, 2)
            ctx.move_to(x - 8, cy - 4)
            ctx.line_to(x, cy - 16)
            ctx.line_to(x + 8, cy - 4)
            S.stroke(ctx, 2.2, S.MINT_DEEP)
            return
        else:
            for k in range(5):
                a = k * 2 * math.pi / 5
                ctx.arc(x + math.cos(a) * 9, cy + math.sin(a) * 9, 8, 0, 2 * math.pi)
                S.fill_shaded(ctx, S.LILAC, x, cy, 18)
                S.stroke(ctx, 1.8)
            ctx.arc(x, cy, 6, 0, 2 * math.pi)
            S.fill(ctx, S.LEMON)
        S.stroke(ctx, 2.2)
        S.gloss(ctx, x - 4, cy - 5, 3, 2, alpha=0.8)


def earring_picture(index):
    surf, ctx = _box_canvas("earring")
    if index > 0:
        kind = EARRING_KINDS[(index - 1) % len(EARRING_KINDS)]
        for side in (-1, 1):
            draw_earring(ctx, kind, side * F.LOBE_DX, F.LOBE_Y)
    return surf


def draw_necklace(ctx, kind):
    """A short necklace hugging the base of the neck: the chain runs from the
    neck's sides just under the chin (NECKLACE_TOP) to its lowest point at
    NECKLACE_Y, the pendant hangs right under that. Kept this high so the
    whole piece stays above the category shelf at the bottom of the screen."""
    top, cy = F.NECKLACE_TOP, F.NECKLACE_Y
    half = F.NECKLACE_HALF_W
    # the chain drapes from both sides of the neck to the pendant
    pts = [(-half, top), (-half * 0.7, cy - 6), (0, cy), (half * 0.7, cy - 6), (half, top)]
    if kind == "pearls":
        for k in range(11):
            t = k / 10.0
            x = -half + 2 * half * t
            y = top + math.sin(t * math.pi) * (cy - top)
            ctx.arc(x, y, 6.5, 0, 2 * math.pi)
            S.fill_shaded(ctx, S.hex_color("#fdf8ff"), x, y, 6.5, light=0.5, shade=0.2)
            S.stroke(ctx, 1.8)
        return
    if kind == "ribbon":
        ctx.new_path()
        S.smooth_open(ctx, pts)
        S.stroke(ctx, 11, S.OUTLINE)
        ctx.new_path()
        S.smooth_open(ctx, pts)
        S.stroke(ctx, 7, S.PINK_DEEP)
        for side in (-1, 1):
            S.smooth_closed(ctx, [(0, cy), (side * 20, cy - 10), (side * 22, cy + 12)])
            S.fill_shaded(ctx, S.PINK_DEEP, side * 14, cy + 1, 16)
            S.stroke(ctx, 2)
        ctx.arc(0, cy, 5.5, 0, 2 * math.pi)
        S.fill(ctx, S.PINK_DEEP)
        S.stroke(ctx, 2)
        return
    ctx.new_path()
    S.smooth_open(ctx, pts)
    S.stroke(ctx, 5, S.OUTLINE)
    ctx.new_path()
    S.smooth_open(ctx, pts)
    S.stroke(ctx, 3, S.GOLD)
    px, py = 0, cy + 13
    if kind == "heart":
        S.heart_path(ctx, px, py, 28)
        S.fill_shaded(ctx, S.ROSE, px, py, 14)
    elif kind == "star":
        S.star_path(ctx, px, py, 15, 7)
        S.fill_shaded(ctx, S.LEMON_DEEP, px, py, 15)
    elif kind == "gem":
        ctx.move_to(px, py - 12)
        ctx.line_to(px + 11, py)
        ctx.line_to(px, py + 14)
        ctx.line_to(px - 11, py)
        ctx.close_path()
        S.fill_shaded(ctx, S.SKY_DEEP, px, py, 14)
    else:
        for dx, col in ((-30, S.PINK), (0, S.LEMON), (30, S.LILAC)):
            y = cy + 4 - (abs(dx) * 0.25)
            for k in range(5):
                a = k * 2 * math.pi / 5
                ctx.arc(dx + math.cos(a) * 6, y + math.sin(a) * 6, 5.5, 0, 2 * math.pi)
                S.fill_shaded(ctx, col, dx, y, 12)
                S.stroke(ctx, 1.6)
            ctx.arc(dx, y, 4, 0, 2 * math.pi)
            S.fill(ctx, S.WHITE)
        return
    S.stroke(ctx, 2.4)
    S.gloss(ctx, px - 4, py - 4, 3, 2, alpha=0.8)


def necklace_picture(index):
    surf, ctx = _box_canvas("necklace")
    if index > 0:
        draw_necklace(ctx, NECKLACE_KINDS[(index - 1) % len(NECKLACE_KINDS)])
    return surf


def _item_icon(category, index):
    """Icon i shows item picture i + 1, zoomed onto a badge."""
    n = L.ICON
    surf, ctx = S.new_canvas(n, n)
    S.icon_disc(ctx, n, n)
    c = n / 2.0
    if category == "earring":
        ctx.translate(c, c - 18)
        ctx.scale(1.2, 1.2)
        draw_earring(ctx, EARRING_KINDS[index % len(EARRING_KINDS)], 0, 0)
    else:
        ctx.translate(c, c)
        ctx.scale(0.66, 0.66)
        ctx.translate(0, -(F.NECKLACE_TOP + F.NECKLACE_Y + 24) / 2.0)
        draw_necklace(ctx, NECKLACE_KINDS[index % len(NECKLACE_KINDS)])
    return surf


def generate(out_dir):
    for i in range(L.COUNTS["eye"]):
        S.save_png(eye_picture(i), out_dir / ("content/makeup/eye/%d.png" % i))
        S.save_png(eye_icon(i), out_dir / ("content/makeup/eye/icon/%d.png" % i))
    for category, pic in (("earring", earring_picture), ("necklace", necklace_picture)):
        for i in range(L.ITEM_COUNT + 1):
            S.save_png(pic(i), out_dir / ("content/makeup/%s/%d.png" % (category, i)))
        for i in range(L.ITEM_COUNT):
            S.save_png(_item_icon(category, i), out_dir / ("content/makeup/%s/icon/%d.png" % (category, i)))
