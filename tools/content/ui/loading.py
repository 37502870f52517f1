"""The loading scene: its background, the bear, and the four sprite sheets
played over them.

Everything is drawn in design-box pixels, so each sheet's frames line up
with the bear and the background at the positions the scene uses:

    sheet                 grid   frames  frame size  centre (design)  what
    eye_animation.png     3 x 6  18      160 x 64    (310, 570)       the bear blinks
    left.png              2 x 8  15      120 x 200   (66, 446)        a flower grows in its pot
    right1.png            2 x 8  15      140 x 140   (545, 585)       a butterfly flutters
    right2.png            3 x 6  18      160 x 160   (510, 441)       a gift box pops open

A sheet is rows x columns equal cells read row by row; the cells after the
last frame stay transparent. Every frame keeps MARGIN fully transparent
pixels inside its cell's edges: the scene scales the sheet with linear
filtering, which samples across a frame's border, so a frame that touched it
would pick up a faint line from its neighbour.
"""

import math

import style as S
from . import backgrounds, lettering

DW, DH = 640, 960
MARGIN = 2
FUR = S.hex_color("#d9a066")
FUR_LIGHT = S.hex_color("#f3d3a8")
NOSE = S.hex_color("#6b3a4f")

HEAD = (310, 545)
EYES = [(272, 570), (348, 570)]

SHEETS = {
    "eye_animation": {"grid": (3, 6), "frames": 18, "size": (160, 64), "centre": (310, 570)},
    "left": {"grid": (2, 8), "frames": 15, "size": (120, 200), "centre": (66, 446)},
    "right1": {"grid": (2, 8), "frames": 15, "size": (140, 140), "centre": (545, 585)},
    "right2": {"grid": (3, 6), "frames": 18, "size": (160, 160), "centre": (510, 441)},
}

# Eye openness per frame of the blink animation (1 open, 0 closed).
BLINK = [1, 1, 1, 1, 1, 0.6, 0.2, 0, 0.2, 0.6, 1, 1, 1, 1, 0.5, 0, 0.5, 1]


def _p(x, y):
    """Design point (y up) -> pixel in a design-sized picture (y down)."""
    return x, DH - y


def _bear(ctx, openness=1.0):
    ink = 4.5
    hx, hy = _p(*HEAD)
    # legs and body
    for side in (-1, 1):
        S.ellipse(ctx, hx + side * 80, hy + 372, 62, 46)
        S.fill_shaded(ctx, FUR, hx + side * 80, hy + 372, 62)
        S.stroke(ctx, ink)
        S.ellipse(ctx, hx + side * 88, hy + 376, 30, 24)
        S.fill(ctx, FUR_LIGHT)
        S.stroke(ctx, 2.5)
    S.ellipse(ctx, hx, hy + 250, 130, 140)
    S.fill_shaded(ctx, FUR, hx, hy + 250, 140)
    S.stroke(ctx, ink)
    S.ellipse(ctx, hx, hy + 268, 78, 88)
    S.fill(ctx, FUR_LIGHT)
    S.stroke(ctx, 2.5)
    S.heart_path(ctx, hx, hy + 262, 58)
    S.fill_shaded(ctx, S.PINK_DEEP, hx, hy + 262, 40)
    S.stroke(ctx, 3)
    # arms
    for side in (-1, 1):
        S.ellipse(ctx, hx + side * 126, hy + 215, 40, 72, angle=side * 0.5)
        S.fill_shaded(ctx, FUR, hx + side * 126, hy + 215, 70)
        S.stroke(ctx, ink)
    # ears
    for side in (-1, 1):
        ctx.arc(hx + side * 95, hy - 95, 45, 0, 2 * math.pi)
        S.fill_shaded(ctx, FUR, hx + side * 95, hy - 95, 45)
        S.stroke(ctx, ink)
        ctx.arc(hx + side * 95, hy - 95, 24, 0, 2 * math.pi)
        S.fill(ctx, S.PINK)
        S.stroke(ctx, 2.5)
    # head
    S.ellipse(ctx, hx, hy, 135, 118)
    S.fill_shaded(ctx, FUR, hx, hy, 135, light=0.3)
    S.stroke(ctx, ink)
    # muzzle, nose, smile, cheeks
    S.ellipse(ctx, hx, hy + 58, 56, 42)
    S.fill(ctx, FUR_LIGHT)
    S.stroke(ctx, 2.5)
    S.ellipse(ctx, hx, hy + 40, 18, 12)
    S.fill(ctx, NOSE)
    S.stroke(ctx, 2)
    S.gloss(ctx, hx - 6, hy + 36, 5, 3, alpha=0.8)
    ctx.move_to(hx, hy + 52)
    ctx.line_to(hx, hy + 66)
    ctx.move_to(hx - 20, hy + 66)
    ctx.curve_to(hx - 10, hy + 80, hx + 10, hy + 80, hx + 20, hy + 66)
    S.stroke(ctx, 3.5)
    for side in (-1, 1):
        S.soft_glow(ctx, hx + side * 88, hy + 40, 30, S.PINK_DEEP, alpha=0.45)
    # bow on the head
    bx, by = hx + 70, hy - 108
    for side in (-1, 1):
        ctx.move_to(bx, by)
        ctx.curve_to(bx + side * 30, by - 36, bx + side * 52, by - 10, bx + side * 46, by + 8)
        ctx.curve_to(bx + side * 40, by + 26, bx + side * 20, by + 16, bx, by)
        ctx.close_path()
        S.fill_shaded(ctx, S.PINK_DEEP, bx + side * 26, by, 30)
        S.stroke(ctx, 3)
    ctx.arc(bx, by, 11, 0, 2 * math.pi)
    S.fill(ctx, S.ROSE)
    S.stroke(ctx, 3)
    # eyes
    for ex, ey in EYES:
        x, y = _p(ex, ey)
        _eye(ctx, x, y, openness)


def _eye(ctx, x, y, openness):
    if openness <= 0.05:
        ctx.move_to(x - 17, y + 2)
        ctx.curve_to(x - 8, y + 12, x + 8, y + 12, x + 17, y + 2)
        S.stroke(ctx, 4.5, NOSE)
        return
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1.0, openness)
    ctx.arc(0, 0, 17, 0, 2 * math.pi)
    ctx.restore()
    S.fill(ctx, NOSE)
    S.stroke(ctx, 2, NOSE)
    if openness > 0.4:
        S.gloss(ctx, x - 5, y - 6 * openness, 6, 5 * openness, alpha=0.95)
        ctx.arc(x + 6, y + 5 * openness, 2.5, 0, 2 * math.pi)
        S.fill(ctx, S.WHITE, preserve=False)


def _bear_surface(openness):
    surf, ctx = S.new_canvas(DW, DH)
    _bear(ctx, openness)
    return surf


# --- frames of the other sheets -----------------------------------------------

def _flower_frame(ctx, w, h, t):
    """t 0..1: a bud grows out of the pot and opens into a pink flower."""
    ink = 3.0
    pot_top = h - 60
    grow = min(1.0, t / 0.6)
    bloom = max(0.0, (t - 0.5) / 0.5)
    stem_top = pot_top - 20 - grow * 80
    ctx.move_to(w / 2, pot_top)
    ctx.curve_to(w / 2 - 8, pot_top - 40, w / 2 + 8, stem_top + 40, w / 2, stem_top)
    S.stroke(ctx, 9, S.OUTLINE)
    ctx.move_to(w / 2, pot_top)
    ctx.curve_to(w / 2 - 8, pot_top - 40, w / 2 + 8, stem_top + 40, w / 2, stem_top)
    S.stroke(ctx, 5, S.MINT_DEEP)
    if grow > 0.3:
        for side in (-1, 1):
            ly = pot_top - 30 - grow * 20
            S.ellipse(ctx, w / 2 + side * 18 * grow, ly, 18 * grow, 8 * grow, angle=side * -0.5)
            S.fill_shaded(ctx, S.MINT_DEEP, w / 2 + side * 18, ly, 18)
            S.stroke(ctx, 2)
    cx, cy = w / 2, stem_top
    if bloom <= 0:
        S.ellipse(ctx, cx, cy, 9 + grow * 5, 13 + grow * 6)
        S.fill_shaded(ctx, S.PINK_DEEP, cx, cy, 16)
        S.stroke(ctx, ink)
    else:
        r = 10 + bloom * 16
        for k in range(6):
            a = k * math.pi / 3 + bloom * 0.6
            S.ellipse(ctx, cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8, r * 0.62, r * 0.45, angle=a)
            S.fill_shaded(ctx, S.PINK, cx, cy, r * 1.4)
            S.stroke(ctx, ink * 0.8)
        ctx.arc(cx, cy, r * 0.45, 0, 2 * math.pi)
        S.fill_shaded(ctx, S.LEMON_DEEP, cx, cy, r * 0.45)
        S.stroke(ctx, ink * 0.8)
        if bloom > 0.8:
            S.sparkle(ctx, cx + r + 8, cy - r, 9)
    # pot
    ctx.move_to(w / 2 - 38, pot_top)
    ctx.line_to(w / 2 + 38, pot_top)
    ctx.line_to(w / 2 + 28, h - 6)
    ctx.line_to(w / 2 - 28, h - 6)
    ctx.close_path()
    S.fill_shaded(ctx, S.PEACH_DEEP, w / 2, h - 30, 40)
    S.stroke(ctx, ink)
    S.rounded_rect(ctx, w / 2 - 44, pot_top - 8, 88, 16, 6)
    S.fill(ctx, S.CORAL)
    S.stroke(ctx, ink)


def _butterfly_frame(ctx, w, h, i, n):
    t = i / float(n - 1)
    flap = abs(math.cos(i * math.pi / 3.0))
    cx = w / 2 + math.sin(t * math.pi * 2) * 6
    cy = h / 2 + math.cos(t * math.pi * 4) * 8
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.sin(t * math.pi * 2) * 0.2)
    ctx.scale(0.85, 0.85)
    for side in (-1, 1):
        for (dy, rx, ry, col) in ((-14, 34, 26, S.LILAC_DEEP), (16, 24, 18, S.PINK_DEEP)):
            ctx.save()
            ctx.scale(0.25 + 0.75 * flap, 1.0)
            S.ellipse(ctx, side * rx * 0.9, dy, rx, ry, angle=side * 0.4)
            ctx.restore()
            S.fill_shaded(ctx, col, side * 20, dy, rx)
            S.stroke(ctx, 2.5)
    S.ellipse(ctx, 0, 0, 7, 30)
    S.fill(ctx, S.OUTLINE)
    for side in (-1, 1):
        ctx.move_to(0, -26)
        ctx.curve_to(side * 6, -40, side * 14, -46, side * 18, -48)
        S.stroke(ctx, 2)
        ctx.arc(side * 18, -48, 3, 0, 2 * math.pi)
        S.fill(ctx, S.OUTLINE, preserve=False)
    ctx.restore()
    if i >= n - 4:
        S.sparkle(ctx, cx - 40, cy - 36, 10)
        S.sparkle(ctx, cx + 44, cy + 30, 7, S.LEMON)


def _gift_frame(ctx, w, h, i, n):
    """Frames 0-5 the box wobbles, 6-10 the lid pops up, from 11 on hearts rise.

    The box stays where the bear holds it; the lid lifts straight up and
    tips about its own middle (its right end rising), so, with its bow, it
    stays inside the cell, and the hearts stop below the cell's top: every
    frame keeps at least MARGIN clear pixels at its cell's edges."""
    ink = 3.0
    wobble = math.sin(i * 1.6) * 0.08 if i < 6 else 0.0
    lid_lift = 0 if i < 6 else min(1.0, (i - 5) / 5.0)
    ctx.save()
    ctx.translate(w / 2, h - 12)
    ctx.rotate(wobble)
    S.rounded_rect(ctx, -50, -80, 100, 80, 8)
    S.fill_shaded(ctx, S.SKY_DEEP, 0, -40, 60)
    S.stroke(ctx, ink)
    ctx.rectangle(-9, -80, 18, 80)
    S.fill(ctx, S.PINK_DEEP)
    S.stroke(ctx, 2)
    ctx.save()
    ctx.translate(lid_lift * 6, -86 - lid_lift * 18)
    ctx.rotate(-lid_lift * 0.22)
    S.rounded_rect(ctx, -58, -12, 116, 24, 8)
    S.fill_shaded(ctx, S.SKY_DEEP, 0, 0, 60)
    S.stroke(ctx, ink)
    ctx.rectangle(-9, -12, 18, 24)
    S.fill(ctx, S.PINK_DEEP)
    S.stroke(ctx, 2)
    for side in (-1, 1):
        S.ellipse(ctx, side * 16, -20, 16, 10, angle=side * 0.4)
        S.fill(ctx, S.PINK_DEEP)
        S.stroke(ctx, 2)
    ctx.restore()
    ctx.restore()
    if i >= 11:
        # out of the box's mouth (y 68) and up, spreading and growing; the
        # highest heart's top stays about 8 pixels under the cell's top
        k = (i - 11) / float(n - 12)
        for j, (dx, col) in enumerate(((-30, S.ROSE), (10, S.PINK_DEEP), (36, S.LILAC_DEEP))):
            y = h - 90 - k * (36 + j * 6) - j * 4
            S.heart_path(ctx, w / 2 + dx * (0.5 + k), y, 18 + j * 3)
            S.fill_shaded(ctx, col, w / 2 + dx, y, 14)
            S.stroke(ctx, 2)
        S.sparkle(ctx, w / 2 + 60, h - 96 - k * 20, 10)


def _sheet(name, frame_draw):
    info = SHEETS[name]
    rows, cols = info["grid"]
    fw, fh = info["size"]
    surf, ctx = S.new_canvas(cols * fw, rows * fh)
    for i in range(info["frames"]):
        r, c = divmod(i, cols)
        ctx.save()
        ctx.rectangle(c * fw, r * fh, fw, fh)
        ctx.clip()
        ctx.translate(c * fw, r * fh)
        frame_draw(ctx, fw, fh, i, info["frames"])
        ctx.restore()
    return surf


def _eye_sheet():
    info = SHEETS["eye_animation"]
    rows, cols = info["grid"]
    fw, fh = info["size"]
    cx, cy = _p(*info["centre"])
    x0, y0 = int(cx - fw / 2), int(cy - fh / 2)
    sheet = S.to_image(S.new_surface(cols * fw, rows * fh))
    m = MARGIN
    for i in range(info["frames"]):
        # the margin shows the bear underneath, which is the same picture
        frame = S.to_image(_bear_surface(BLINK[i])).crop((x0 + m, y0 + m, x0 + fw - m, y0 + fh - m))
        r, c = divmod(i, cols)
        sheet.paste(frame, (c * fw + m, r * fh + m))
    return sheet


def _background(path):
    """A pastel nursery wall and floor, drawn in the backgrounds' scene
    coordinates so the design box sits in the picture's middle like theirs."""
    W, top, bottom = backgrounds.W, backgrounds.TOP, backgrounds.BOTTOM
    surf, ctx = backgrounds.canvas()
    ctx.rectangle(0, top, W, bottom - top)
    S.fill_linear(ctx, S.hex_color("#ffe4f0"), S.hex_color("#e6dcff"), top, bottom, preserve=False)
    backgrounds._hearts(ctx, "loading", 40, (0, top, W, bottom), [S.WHITE, S.PINK_DEEP], alpha=0.35)
    backgrounds._sparkles(ctx, "loading", 20, (0, 0, W, 900))
    backgrounds._sparkles(ctx, "loading top", 6, (0, top, W, 0))
    for x, y, s in ((560, 360, 60), (150, 240, 50), (420, 20, 44)):
        backgrounds._cloud(ctx, x, y, s)
    ox, oy = backgrounds.OX, backgrounds.BOX_Y
    # floor
    fy = oy + DH - 235
    ctx.rectangle(0, fy, W, bottom - fy)
    S.fill_linear(ctx, S.hex_color("#f9c9dc"), S.hex_color("#eaa6c4"), fy, bottom, preserve=False)
    ctx.move_to(0, fy)
    ctx.line_to(W, fy)
    S.stroke(ctx, 4)
    # a little side table for the flower pot (its top at design y 346)
    tx, ty = ox + 66, oy + DH - 346
    S.rounded_rect(ctx, tx - 62, ty, 124, 16, 6)
    S.fill_shaded(ctx, S.hex_color("#fff1e0"), tx, ty, 60)
    S.stroke(ctx, 3.5)
    for dx in (-44, 44):
        ctx.move_to(tx + dx, ty + 16)
        ctx.line_to(tx + dx * 1.1, fy + 10)
        S.stroke(ctx, 6, S.OUTLINE)
    # a cushion under the bear
    bx, by = ox + 310, oy + DH - 178
    S.ellipse(ctx, bx, by, 190, 36)
    S.fill_shaded(ctx, S.LILAC, bx, by, 190)
    S.stroke(ctx, 4)
    # a round rug on the floor below, for the tallest screens
    S.ellipse(ctx, ox + 320, oy + DH + 150, 300, 46)
    S.fill(ctx, S.with_alpha(S.WHITE, 0.35))
    S.stroke(ctx, 3, S.with_alpha(S.OUTLINE, 0.4))
    title = lettering.title("Loading...", 54, ink=S.BERRY)
    img = S.to_image(surf)
    # the title is pasted in picture pixels, where the box starts at OY
    lettering.paste_center(img, title, ox + 320, backgrounds.OY + DH - 80)
    backgrounds.save_wide(img, path)


def generate(out_dir):
    folder = out_dir / "content/loading"
    _background(folder / "loading.jpg")
    S.save_png(_bear_surface(1.0), folder / "bear.png")
    S.save_image(_eye_sheet(), folder / "eye_animation.png")
    S.save_png(_sheet("left", lambda ctx, w, h, i, n: _flower_frame(ctx, w, h, i / float(n - 1))),
               folder / "left.png")
    S.save_png(_sheet("right1", _butterfly_frame), folder / "right1.png")
    S.save_png(_sheet("right2", _gift_frame), folder / "right2.png")
