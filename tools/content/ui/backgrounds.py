"""The scene backgrounds, "content/bg/bg_*.jpg". Each is 960 x 1600: the
640 x 960 design box sits in the middle (at x 160..800, y 320..1280 of the
picture), and the margins cover every screen shape the game adapts to, from
the square foldables (a 960 x 960 canvas: 160 units each side of the box) to
9:21 phones (640 x 1494: 267 units above and below), since every scene
centres its background on the design box.

The scenery is drawn 720 wide (the box at x 40..680); `save` widens it to
960 by mirroring 120 pixels at each side, so the side margins continue the
walls, tiles and stripes seamlessly.

The scenery is drawn in "scene coordinates", where the design box spans
y 160..1120 (x is the picture's own); `canvas()` moves them so that the box
lands in the picture's middle. TOP and BOTTOM are the picture's upper and
lower edges in scene coordinates: whatever fills the whole height runs from
TOP to BOTTOM, so the sky goes on upwards and the floor downwards."""

import math

import cairo

import style as S

W, H = 720, 1600      # the drawn scenery; `save` adds SIDE on each side
SIDE = 120
# The saved picture's width: wide enough for a landscape screen's canvas
# (960 high, 2048 wide up to an aspect of 2.13; wider screens scale the
# picture up a little), and within the smallest texture limit GLES 2 phones
# have in practice.
FULL_W = 2048
OX, OY = 40, 320      # design-box origin inside the drawn picture (top-left, y down)
BOX_Y = 160           # the design box's top edge in scene coordinates
TOP, BOTTOM = BOX_Y - OY, BOX_Y - OY + H


def canvas():
    """A background-sized canvas whose context draws in scene coordinates."""
    surf, ctx = S.new_canvas(W, H)
    ctx.translate(0, OY - BOX_Y)
    return surf, ctx


def save(surf, path, middle=None):
    """Writes the drawn scenery widened by SIDE mirrored pixels at each side.
    `middle`, a canvas of the same size, is laid over the scenery after the
    widening: what it holds (a piece of furniture standing behind the girl)
    shows once, never mirrored into the margins."""
    save_wide(S.to_image(surf), path, S.to_image(middle) if middle is not None else None)


def save_wide(img, path, middle=None):
    """The scenery with SIDE mirrored pixels at each side, then carried on to
    FULL_W: each outer band of 2 * SIDE pixels (the scenery's edge and its
    mirror image, symmetric, so copies meet without a seam) repeats outwards,
    so walls, floors, tiles and stripes run on to a landscape screen's edges."""
    from PIL import Image, ImageOps
    w, h = img.size
    mid = Image.new("RGBA", (w + 2 * SIDE, h))
    mid.paste(img, (SIDE, 0))
    mid.paste(ImageOps.mirror(img.crop((0, 0, SIDE, h))), (0, 0))
    mid.paste(ImageOps.mirror(img.crop((w - SIDE, 0, w, h))), (w + SIDE, 0))
    mw = mid.size[0]
    extra = (FULL_W - mw) // 2
    wide = Image.new("RGBA", (mw + 2 * extra, h))
    wide.paste(mid, (extra, 0))
    left = mid.crop((0, 0, 2 * SIDE, h))
    right = mid.crop((mw - 2 * SIDE, 0, mw, h))
    x = extra
    while x > 0:
        x -= 2 * SIDE
        wide.paste(left, (x, 0))
    x = extra + mw
    while x < wide.size[0]:
        wide.paste(right, (x, 0))
        x += 2 * SIDE
    if middle is not None:
        wide.alpha_composite(middle, (extra + SIDE, 0))
    S.save_image(wide, path)


def design(x, y):
    """Design point (y up) -> scene coordinates (y down)."""
    return OX + x, BOX_Y + (960 - y)


def _sky(ctx, top, bottom):
    ctx.rectangle(0, TOP, W, H)
    S.fill_linear(ctx, top, bottom, TOP, BOTTOM, preserve=False)


def _cloud(ctx, cx, cy, s, alpha=0.9):
    for dx, dy, r in ((-0.9, 0.1, 0.5), (-0.3, -0.25, 0.7), (0.4, -0.15, 0.6), (0.95, 0.15, 0.45)):
        ctx.new_sub_path()
        ctx.arc(cx + dx * s, cy + dy * s, r * s, 0, 2 * math.pi)
    S.fill(ctx, S.with_alpha(S.WHITE, alpha), preserve=False)


def _sparkles(ctx, seed, count, box, color=S.WHITE, size=(6, 16), alpha=0.8):
    rnd = S.rng("sparkles", seed)
    x0, y0, x1, y1 = box
    for _ in range(count):
        S.sparkle(ctx, rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(*size), color, alpha)


def _hearts(ctx, seed, count, box, colors, size=(10, 24), alpha=0.35):
    rnd = S.rng("hearts", seed)
    x0, y0, x1, y1 = box
    for i in range(count):
        S.heart_path(ctx, rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(*size))
        S.fill(ctx, S.with_alpha(colors[i % len(colors)], alpha), preserve=False)


def _stripes(ctx, colors, width, y0=TOP, y1=BOTTOM):
    for i, x in enumerate(range(0, W, width)):
        ctx.rectangle(x, y0, width, y1 - y0)
        S.fill(ctx, colors[i % len(colors)], preserve=False)


def _meadow_flowers(ctx, seed, count, box):
    """Little five-petal flowers dotted over the grass."""
    rnd = S.rng("meadow", seed)
    x0, y0, x1, y1 = box
    colors = [S.PINK_DEEP, S.LEMON, S.WHITE, S.LILAC_DEEP, S.ROSE]
    for i in range(count):
        x, y, r = rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(6, 10)
        for k in range(5):
            a = k * 2 * math.pi / 5
            ctx.new_sub_path()
            ctx.arc(x + math.cos(a) * r, y + math.sin(a) * r, r * 0.7, 0, 2 * math.pi)
        S.fill(ctx, colors[i % len(colors)])
        S.stroke(ctx, 2)
        ctx.arc(x, y, r * 0.5, 0, 2 * math.pi)
        S.fill(ctx, S.GOLD)
        S.stroke(ctx, 1.5)


def home(path):
    """A sunny street with the pink salon in the middle, under a candy sky."""
    surf, ctx = canvas()
    _sky(ctx, S.hex_color("#bfe3ff"), S.hex_color("#ffe1ef"))
    for x, y, s in ((120, 260, 60), (560, 200, 70), (380, 420, 46), (90, 560, 40), (640, 620, 44)):
        _cloud(ctx, x, y, s)
    # hills; the path's sides and bottom lie outside the picture, so only the
    # crest is outlined and the mirrored margins meet it without a seam line
    ctx.move_to(-10, 934)
    ctx.curve_to(200, 840, 420, 900, 730, 848)
    ctx.line_to(730, BOTTOM + 10)
    ctx.line_to(-10, BOTTOM + 10)
    ctx.close_path()
    S.fill(ctx, S.hex_color("#b9ecd0"))
    S.stroke(ctx, 4)
    # the salon
    x, y, w, h = 170, 640, 380, 400
    S.rounded_rect(ctx, x, y, w, h, 18)
    S.fill_shaded(ctx, S.hex_color("#ffd9e8"), x + w / 2, y + h / 2, w * 0.7, light=0.3, shade=0.08)
    S.stroke(ctx, 5)
    # roof
    ctx.move_to(x - 30, y + 10)
    ctx.line_to(x + w / 2, y - 120)
    ctx.line_to(x + w + 30, y + 10)
    ctx.close_path()
    S.fill_shaded(ctx, S.LILAC_DEEP, x + w / 2, y - 40, 200)
    S.stroke(ctx, 5)
    ctx.arc(x + w / 2, y - 40, 34, 0, 2 * math.pi)
    S.fill(ctx, S.CREAM)
    S.stroke(ctx, 4)
    S.heart_path(ctx, x + w / 2, y - 40, 36)
    S.fill(ctx, S.ROSE)
    S.stroke(ctx, 3)
    # striped awning
    for i in range(8):
        ax = x - 10 + i * (w + 20) / 8
        ctx.rectangle(ax, y + 110, (w + 20) / 8, 60)
        S.fill(ctx, S.PINK_DEEP if i % 2 == 0 else S.WHITE, preserve=False)
    for i in range(8):
        ax = x - 10 + i * (w + 20) / 8 + (w + 20) / 16
        ctx.arc(ax, y + 170, (w + 20) / 16, 0, math.pi)
        S.fill(ctx, S.PINK_DEEP if i % 2 == 0 else S.WHITE, preserve=False)
    ctx.rectangle(x - 10, y + 110, w + 20, 60)
    S.stroke(ctx, 4)
    # windows and door
    for wx in (x + 30, x + w - 130):
        S.rounded_rect(ctx, wx, y + 210, 100, 120, 14)
        S.fill_linear(ctx, S.hex_color("#d9f1ff"), S.hex_color("#a9d8f5"), y + 210, y + 330)
        S.stroke(ctx, 4)
        ctx.move_to(wx + 50, y + 210)
        ctx.line_to(wx + 50, y + 330)
        S.stroke(ctx, 3)
    S.rounded_rect(ctx, x + w / 2 - 55, y + 230, 110, 170, 50)
    S.fill_shaded(ctx, S.PEACH_DEEP, x + w / 2, y + 320, 100)
    S.stroke(ctx, 4)
    ctx.arc(x + w / 2 + 30, y + 330, 7, 0, 2 * math.pi)
    S.fill(ctx, S.GOLD)
    S.stroke(ctx, 2)
    # flower bushes
    for bx in (120, 600):
        for dx, dy in ((-30, 0), (0, -25), (30, 0)):
            ctx.arc(bx + dx, 1040 + dy, 36, 0, 2 * math.pi)
            S.fill_shaded(ctx, S.MINT_DEEP, bx + dx, 1040 + dy, 36)
            S.stroke(ctx, 3)
        for k, (dx, dy) in enumerate(((-28, -10), (10, -40), (30, 5), (-5, 15))):
            ctx.arc(bx + dx, 1040 + dy, 9, 0, 2 * math.pi)
            S.fill(ctx, (S.PINK_DEEP, S.LEMON, S.ROSE, S.WHITE)[k])
            S.stroke(ctx, 2)
    _sparkles(ctx, "home", 18, (0, 0, W, 600))
    # more sky above and more meadow below, for the tallest screens
    for x, y, s in ((260, 30, 52), (610, -30, 40)):
        _cloud(ctx, x, y, s)
    _sparkles(ctx, "home top", 8, (0, TOP, W, 0))
    _meadow_flowers(ctx, "home", 14, (20, 1150, W - 20, BOTTOM - 20))
    save(surf, path)


def select(path):
    """A little stage: curtains at the sides, spotlights, a runway floor."""
    surf, ctx = canvas()
    _sky(ctx, S.hex_color("#e7d7ff"), S.hex_color("#ffd6ea"))
    for x in (200, 520):
        pat = cairo.LinearGradient(x, TOP, 360, 1000)
        pat.add_color_stop_rgba(0, 1, 1, 1, 0.55)
        pat.add_color_stop_rgba(1, 1, 1, 1, 0.0)
        ctx.move_to(x - 30, TOP)
        ctx.line_to(x + 30, TOP)
        ctx.line_to(360 + (x - 360) * 0.2 + 220, 1050)
        ctx.line_to(360 + (x - 360) * 0.2 - 220, 1050)
        ctx.close_path()
        ctx.set_source(pat)
        ctx.fill()
    _sparkles(ctx, "select", 30, (0, 0, W, 700), size=(5, 14))
    _sparkles(ctx, "select top", 6, (0, TOP, W, 0), size=(5, 14))
    # floor
    ctx.rectangle(0, 1000, W, BOTTOM - 1000)
    S.fill_linear(ctx, S.hex_color("#f7c6dc"), S.hex_color("#e79bbf"), 1000, BOTTOM, preserve=False)
    # footlights along the stage's front edge, low on the tallest screens
    for x in range(60, W, 120):
        S.soft_glow(ctx, x, 1250, 30, S.LEMON, alpha=0.6)
        S.ellipse(ctx, x, 1256, 22, 10)
        S.fill(ctx, S.hex_color("#fff8d8"))
        S.stroke(ctx, 2.5)
    ctx.move_to(0, 1000)
    ctx.line_to(W, 1000)
    S.stroke(ctx, 4)
    # curtains
    for side in (0, 1):
        x0 = 0 if side == 0 else W
        d = 1 if side == 0 else -1
        # the outer side lies just outside the picture: the mirrored margin
        # carries the curtain on without an outline down the seam
        ctx.move_to(x0 - d * 10, TOP)
        ctx.line_to(x0 + d * 170, TOP)
        ctx.curve_to(x0 + d * 120, 300, x0 + d * 40, 500, x0 + d * 90, 1100)
        ctx.line_to(x0 - d * 10, 1100)
        ctx.close_path()
        S.fill_shaded(ctx, S.ROSE, x0 + d * 60, 500, 500, light=0.25)
        S.stroke(ctx, 5)
        for k in (1, 2, 3):
            ctx.move_to(x0 + d * 40 * k, TOP)
            ctx.curve_to(x0 + d * 32 * k, 300, x0 + d * 10 * k, 600, x0 + d * 25 * k, 1090)
        S.stroke(ctx, 3, S.with_alpha(S.OUTLINE, 0.45))
    # valance
    for i in range(9):
        ctx.arc(i * 90 + 45, TOP + 40, 50, 0, math.pi)
    ctx.rectangle(-10, TOP, W + 20, 40)
    S.fill_shaded(ctx, S.BERRY, W / 2, TOP + 20, 400)
    S.stroke(ctx, 4)
    save(surf, path)


def spa(path):
    """A bright bathroom: mint tiles, a round window, towels and bubbles."""
    surf, ctx = canvas()
    ctx.rectangle(0, TOP, W, H)
    S.fill(ctx, S.hex_color("#dff6ee"), preserve=False)
    tile = 80     # TOP is a whole number of tiles, so the tiles keep their places
    for y in range(TOP, BOTTOM, tile):
        for x in range(0, W, tile):
            S.rounded_rect(ctx, x + 3, y + 3, tile - 6, tile - 6, 10)
            shade = S.hex_color("#c8efe1") if (x // tile + y // tile) % 2 else S.hex_color("#d6f4ea")
            S.fill(ctx, shade, preserve=False)
    # round window with sky
    ctx.arc(360, 300, 130, 0, 2 * math.pi)
    S.fill_linear(ctx, S.hex_color("#bfe3ff"), S.hex_color("#e9f6ff"), 170, 430)
    S.stroke(ctx, 8, S.CREAM)
    ctx.arc(360, 300, 136, 0, 2 * math.pi)
    S.stroke(ctx, 4)
    _cloud(ctx, 330, 320, 34)
    # towel rail with two towels at the sides
    for x, col in ((70, S.PINK), (650, S.LILAC)):
        S.rounded_rect(ctx, x - 55, 520, 110, 260, 18)
        S.fill_shaded(ctx, col, x, 640, 140)
        S.stroke(ctx, 4)
        for k in range(3):
            ctx.move_to(x - 45, 720 + k * 14)
            ctx.line_to(x + 45, 720 + k * 14)
        S.stroke(ctx, 2, S.with_alpha(S.WHITE, 0.8))
        ctx.move_to(x - 70, 520)
        ctx.line_to(x + 70, 520)
        S.stroke(ctx, 10, S.SILVER)
    # bubbles
    rnd = S.rng("spa bubbles")
    for _ in range(30):
        x, y, r = rnd.uniform(0, W), rnd.uniform(TOP, BOTTOM), rnd.uniform(8, 30)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        S.fill(ctx, S.with_alpha(S.WHITE, 0.35))
        S.stroke(ctx, 2, S.with_alpha(S.SKY_DEEP, 0.5))
        S.gloss(ctx, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.15, alpha=0.8)
    # shelf board behind the tool shelf (about 200 units above the bottom)
    # (its ends lie outside the picture, so the mirrored margins continue it)
    ctx.rectangle(-10, 980, W + 20, 40)
    S.fill_linear(ctx, S.hex_color("#fff3e6"), S.hex_color("#f1d6bf"), 980, 1020)
    S.stroke(ctx, 4)
    save(surf, path)


def makeup(path):
    """A vanity wall: pink wallpaper with hearts and a row of mirror lights."""
    surf, ctx = canvas()
    _stripes(ctx, [S.hex_color("#ffe3ef"), S.hex_color("#ffd6e7")], 48)
    _hearts(ctx, "makeup", 56, (0, TOP, W, BOTTOM), [S.PINK_DEEP, S.LILAC_DEEP, S.WHITE], alpha=0.3)
    # mirror frame with bulbs behind the face: laid on after the widening,
    # so square and landscape screens see one whole mirror, not halves of
    # its reflections at their sides
    wall = ctx
    frame, ctx = canvas()
    S.rounded_rect(ctx, 60, 150, 600, 880, 300)
    S.fill(ctx, S.with_alpha(S.WHITE, 0.45))
    S.stroke(ctx, 14, S.GOLD)
    S.rounded_rect(ctx, 60, 150, 600, 880, 300)
    S.stroke(ctx, 4)
    for i in range(14):
        a = math.pi + i * math.pi / 13
        bx, by = 360 + math.cos(a) * 300, 450 + math.sin(a) * 300
        S.soft_glow(ctx, bx, by, 26, S.LEMON, alpha=0.7)
        ctx.arc(bx, by, 11, 0, 2 * math.pi)
        S.fill(ctx, S.hex_color("#fff8d8"))
        S.stroke(ctx, 2)
    ctx = wall
    # table top
    ctx.rectangle(0, 1060, W, BOTTOM - 1060)
    S.fill_linear(ctx, S.hex_color("#f6d2e2"), S.hex_color("#e7a9c4"), 1060, BOTTOM, preserve=False)
    ctx.move_to(0, 1060)
    ctx.line_to(W, 1060)
    S.stroke(ctx, 4)
    save(surf, path, middle=frame)


def _bunting(ctx, y):
    """A garland of little pennants sagging across the wall."""
    colors = [S.PINK, S.MINT, S.LEMON, S.LILAC, S.SKY, S.PEACH]
    def sag(x):
        return y + 26 * math.sin(math.pi * x / W)
    ctx.move_to(0, sag(0))
    for x in range(20, W + 1, 20):
        ctx.line_to(x, sag(x))
    S.stroke(ctx, 3)
    for i, x in enumerate(range(30, W - 20, 60)):
        a, b = sag(x), sag(x + 40)
        ctx.move_to(x, a)
        ctx.line_to(x + 40, b)
        ctx.line_to(x + 20, (a + b) / 2 + 44)
        ctx.close_path()
        S.fill(ctx, colors[i % len(colors)])
        S.stroke(ctx, 2.5)


def dress(path):
    """A boutique: striped wall, a clothes rail with dresses, a round rug."""
    surf, ctx = canvas()
    _stripes(ctx, [S.hex_color("#fff0e3"), S.hex_color("#ffe6d3")], 60)
    _bunting(ctx, -50)   # above what 9:16 screens show, whole on 9:20 ones
    # rail with little dresses at the top, running off both sides so that the
    # mirrored margins carry it on to the screen's edges
    ctx.move_to(-10, 250)
    ctx.line_to(W + 10, 250)
    S.stroke(ctx, 10, S.SILVER)
    ctx.move_to(-10, 250)
    ctx.line_to(W + 10, 250)
    S.stroke(ctx, 2)
    # The little dresses on the rail are pictures of their own
    # (RAIL_DRESS_PATH), hung by the dress-up scene across the whole screen
    # so that each can swing when tapped.
    # floor and rug under the model (her feet stand near design y 60)
    ctx.rectangle(0, 1050, W, BOTTOM - 1050)
    S.fill_linear(ctx, S.hex_color("#f3cfb4"), S.hex_color("#e3b08f"), 1050, BOTTOM, preserve=False)
    ctx.move_to(0, 1050)
    ctx.line_to(W, 1050)
    S.stroke(ctx, 4)
    x, y = design(320, 70)
    S.ellipse(ctx, x, y, 236, 56)   # inside the mirrored margins' strips
    S.fill_shaded(ctx, S.LILAC, x, y, 260, light=0.3)
    S.stroke(ctx, 4)
    S.ellipse(ctx, x, y, 198, 40)
    ctx.set_dash([12, 10])
    S.stroke(ctx, 3, S.WHITE)
    ctx.set_dash([])
    _sparkles(ctx, "dress", 16, (0, 420, W, 1000), color=S.WHITE, alpha=0.9)
    save(surf, path)


# One little dress hanging from the rail of the dress-up background, by
# colour: its hook at the top middle of the picture.
RAIL_DRESS_PATH = "content/dress/rail/%d.png"
RAIL_DRESS_COLOURS = [S.PINK, S.MINT, S.LILAC, S.SKY, S.PEACH, S.LEMON, S.PINK_DEEP, S.MINT_DEEP]
RAIL_DRESS_SIZE = (96, 162)


def rail_dress(colour):
    w, h = RAIL_DRESS_SIZE
    surf, ctx = S.new_canvas(w, h)
    x, top = w / 2.0, 2.0   # the hook, where the picture hangs from the rail
    ctx.move_to(x, top)
    ctx.line_to(x, top + 20)
    S.stroke(ctx, 3)
    # straps, bodice, waist, flared skirt
    y = top - 250   # drawn as on the rail at scene y 250
    ctx.move_to(x - 14, y + 272)
    ctx.line_to(x - 20, y + 300)
    ctx.curve_to(x - 24, y + 312, x - 16, y + 318, x - 14, y + 326)
    ctx.curve_to(x - 30, y + 350, x - 42, y + 375, x - 44, y + 398)
    ctx.curve_to(x - 15, y + 406, x + 15, y + 406, x + 44, y + 398)
    ctx.curve_to(x + 42, y + 375, x + 30, y + 350, x + 14, y + 326)
    ctx.curve_to(x + 16, y + 318, x + 24, y + 312, x + 20, y + 300)
    ctx.line_to(x + 14, y + 272)
    ctx.curve_to(x + 6, y + 284, x - 6, y + 284, x - 14, y + 272)
    ctx.close_path()
    S.fill_shaded(ctx, colour, x, y + 330, 60)
    S.stroke(ctx, 3)
    return surf


BACKGROUNDS = {
    "content/bg/bg_home.jpg": home,
    "content/bg/bg_select.jpg": select,
    "content/bg/bg_spa.jpg": spa,
    "content/bg/bg_makeup.jpg": makeup,
    "content/bg/bg_dress.jpg": dress,
}


def generate(out_dir):
    for rel, draw in sorted(BACKGROUNDS.items()):
        draw(out_dir / rel)
    for i, colour in enumerate(RAIL_DRESS_COLOURS):
        S.save_png(rail_dress(colour), out_dir / (RAIL_DRESS_PATH % i))
