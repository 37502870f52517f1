"""Shared look of the content pack: palette, outline rules and drawing helpers.

Every picture of the pack is drawn with these colours and helpers so that the
whole game reads as one soft, pastel, hand-inked set: shapes are filled with a
gentle radial shading, outlined in a warm plum ink whose width follows the
picture size, and finished with a small white gloss.

Usage:
    import style as S
    surf = S.new_surface(200, 120)
    ctx = S.context(surf)
    S.rounded_rect(ctx, 10, 10, 180, 100, 24)
    S.fill_shaded(ctx, S.PINK, 100, 50, 90)
    S.stroke(ctx, S.outline_width(200, 120))
    S.save_png(surf, out_dir / "ui" / "thing.png")

Colours are (r, g, b) or (r, g, b, a) tuples of floats in 0..1.
Everything here is deterministic: no clocks, no unseeded randomness.
"""

import math
import pathlib
import random
import zlib

import cairo
from PIL import Image, ImageMath, PngImagePlugin


def hex_color(text, alpha=1.0):
    """'#rrggbb' -> (r, g, b, a) floats."""
    text = text.lstrip("#")
    r, g, b = (int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return (r, g, b, alpha)


# --- Palette -----------------------------------------------------------------

# Ink used for every outline: a warm plum, never black, so lines stay soft.
OUTLINE = hex_color("#7a4467")
OUTLINE_LIGHT = hex_color("#a86b8f")   # inner details (creases, lash roots)
WHITE = hex_color("#ffffff")
CREAM = hex_color("#fff6ec")
TRANSPARENT = (0.0, 0.0, 0.0, 0.0)

PINK = hex_color("#ffb3cf")
PINK_DEEP = hex_color("#f27aa8")
ROSE = hex_color("#e85d8a")
LILAC = hex_color("#d2b6f2")
LILAC_DEEP = hex_color("#a983e0")
MINT = hex_color("#b5ecd6")
MINT_DEEP = hex_color("#6fcfae")
PEACH = hex_color("#ffd0b0")
PEACH_DEEP = hex_color("#f7a477")
SKY = hex_color("#b8e0ff")
SKY_DEEP = hex_color("#6fb6ef")
LEMON = hex_color("#fff0a3")
LEMON_DEEP = hex_color("#f6cf4d")
CORAL = hex_color("#ff8f88")
BERRY = hex_color("#c24a7e")
GREY = hex_color("#d8d0dc")
GREY_DEEP = hex_color("#a79bb0")
SILVER = hex_color("#e4e7f0")
GOLD = hex_color("#f5c95b")
WATER = hex_color("#9fd8ff", 0.85)
FOAM = hex_color("#ffffff", 0.95)
MUD = hex_color("#b88a6a")

# Skin tones for the four models; clearly different from one another.
# Index 0 is model 1 (the one in the exports), 1..3 are models 2..4.
SKIN = [
    hex_color("#ffe1d0"),   # model 1: fair, rosy
    hex_color("#f6c39a"),   # model 2: warm peach
    hex_color("#d89a6c"),   # model 3: honey tan
    hex_color("#9c6545"),   # model 4: deep cocoa
]
# Shadow tone per skin (ears, neck, under-hair).
SKIN_SHADE = [
    hex_color("#f5c2ae"),
    hex_color("#e3a27a"),
    hex_color("#bf7f52"),
    hex_color("#7e4d33"),
]
# Hair colours for the four models.
HAIR = [
    hex_color("#f6d06b"),   # model 1: golden blonde
    hex_color("#c9683f"),   # model 2: copper auburn
    hex_color("#4a3350"),   # model 3: near-black plum
    hex_color("#e98fc2"),   # model 4: candy pink
]
HAIR_SHINE = [
    hex_color("#fff0b8"),
    hex_color("#f0a27a"),
    hex_color("#7c5d88"),
    hex_color("#ffc6e4"),
]
# Eye (iris) colours, used by the faces and as the makeup "eye" colours.
IRIS = [
    hex_color("#5aa9e6"),   # blue
    hex_color("#6b4a2e"),   # brown
    hex_color("#4fb287"),   # green
    hex_color("#9a6ad6"),   # violet
    hex_color("#8a9aa8"),   # grey
    hex_color("#c08a3a"),   # amber
    hex_color("#e06aa0"),   # pink
]
LIP = hex_color("#ef8aa0")
CHEEK = hex_color("#ff9aae", 0.45)

# A bright set for colour pickers (eye shadow, lipstick, blusher...).
RAINBOW = [
    hex_color("#ff8fb1"), hex_color("#ff6f91"), hex_color("#e0457b"),
    hex_color("#c86dd7"), hex_color("#a58cf0"), hex_color("#7aa6f5"),
    hex_color("#5ec8e5"), hex_color("#59d2b0"), hex_color("#8fdc7a"),
    hex_color("#f2d95c"), hex_color("#ffb65c"), hex_color("#ff8a65"),
    hex_color("#e57373"), hex_color("#b07a5a"), hex_color("#8e6bbf"),
    hex_color("#d4a5a5"), hex_color("#f7a8d8"), hex_color("#c2e0ff"),
    hex_color("#9be3c9"), hex_color("#ffd1a3"),
]


def lighten(color, amount):
    """Blend towards white by amount (0..1); keeps alpha."""
    r, g, b = color[:3]
    a = color[3] if len(color) > 3 else 1.0
    return (r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a)


def darken(color, amount):
    """Blend towards the plum ink by amount (0..1), so shadows stay warm."""
    r, g, b = color[:3]
    a = color[3] if len(color) > 3 else 1.0
    o = OUTLINE
    return (r + (o[0] - r) * amount, g + (o[1] - g) * amount,
            b + (o[2] - b) * amount, a)


def with_alpha(color, alpha):
    return (color[0], color[1], color[2], alpha)


def mix(a, b, t):
    """Linear blend of two colours (alpha included)."""
    a = tuple(a) + ((1.0,) if len(a) == 3 else ())
    b = tuple(b) + ((1.0,) if len(b) == 3 else ())
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


# --- Outline rules -----------------------------------------------------------

def outline_width(w, h=None):
    """Outline width for a picture of w x h pixels.

    Icons (~64 px) get 2 px, buttons (~128 px) about 3 px, big pictures
    (>= 400 px) top out at 5 px. Inner detail lines use half of it.
    """
    side = min(w, h if h is not None else w)
    return max(1.5, min(5.0, side / 40.0))


def detail_width(w, h=None):
    return max(1.0, outline_width(w, h) * 0.5)


# --- Surfaces ----------------------------------------------------------------

def new_surface(w, h):
    """A transparent ARGB32 surface of w x h pixels."""
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))


def context(surface):
    """An anti-aliased drawing context with round joins (the inked look)."""
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return ctx


def new_canvas(w, h):
    """Shortcut: (surface, context)."""
    surf = new_surface(w, h)
    return surf, context(surf)


def to_image(surface):
    """Cairo surface -> Pillow RGBA image with straight (unpremultiplied) alpha."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    raw = bytes(surface.get_data())
    img = Image.frombuffer("RGBA", (w, h), raw, "raw", "BGRa", stride, 1)
    return img.copy()


def from_image(img):
    """Pillow image -> cairo surface (premultiplied), for compositing."""
    img = img.convert("RGBA")
    w, h = img.size
    data = bytearray(img.tobytes("raw", "BGRa"))
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, w)
    if stride != w * 4:
        rows = [data[y * w * 4:(y + 1) * w * 4] + bytes(stride - w * 4) for y in range(h)]
        data = bytearray(b"".join(rows))
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, w, h, stride)


# The PNG text chunk (before the picture data) that tells the engine's
# loader a picture's colours are multiplied by its alpha already, as the
# engine draws them: it then uploads the pixels as they are.
PREMULTIPLIED_KEY = "salon-alpha"
PREMULTIPLIED_VALUE = "premultiplied"


def premultiplied(img):
    """An RGBA copy with each colour multiplied by alpha, rounded exactly as
    the engine rounds when it premultiplies a picture itself:
    (c * a + 127) // 255. So the texels are the same either way."""
    r, g, b, a = img.convert("RGBA").split()

    def times_alpha(c):
        return ImageMath.eval("convert((c * a + 127) / 255, 'L')", c=c, a=a)

    return Image.merge("RGBA", (times_alpha(r), times_alpha(g), times_alpha(b), a))


def has_alpha(img):
    return img.mode in ("RGBA", "LA", "PA") or "transparency" in img.info


def save_image(img, path):
    """Write a Pillow image as PNG with no metadata but the premultiplied
    mark of pictures with alpha (same pixels -> same bytes)."""
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.suffix.lower() in (".jpg", ".jpeg"):
        img.convert("RGB").save(path, "JPEG", quality=88, optimize=False,
                                progressive=False, subsampling=2)
    elif has_alpha(img):
        info = PngImagePlugin.PngInfo()
        info.add_text(PREMULTIPLIED_KEY, PREMULTIPLIED_VALUE)
        premultiplied(img).save(path, "PNG", optimize=False, compress_level=9, pnginfo=info)
    else:
        img.save(path, "PNG", optimize=False, compress_level=9)


def save_png(surface, path):
    """Write a cairo surface as a deterministic RGBA PNG (or JPEG by suffix)."""
    save_image(to_image(surface), path)


# --- Randomness --------------------------------------------------------------

def rng(*key):
    """A random generator seeded from a stable key (e.g. the picture path)."""
    text = "/".join(str(k) for k in key)
    return random.Random(zlib.crc32(text.encode("utf-8")))


# --- Paths -------------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    """Path of a rectangle with corner radius r (clamped to fit)."""
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    """Path of an ellipse centred at (cx, cy), optionally rotated (radians)."""
    ctx.save()
    ctx.translate(cx, cy)
    if angle:
        ctx.rotate(angle)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def smooth_closed(ctx, points, tension=1.0):
    """Closed smooth path through points (Catmull-Rom turned into Beziers)."""
    n = len(points)
    if n < 3:
        return
    ctx.new_sub_path()
    ctx.move_to(*points[0])
    for i in range(n):
        p0 = points[(i - 1) % n]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6.0,
              p1[1] + (p2[1] - p0[1]) * tension / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6.0,
              p2[1] - (p3[1] - p1[1]) * tension / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def smooth_open(ctx, points, tension=1.0, join=False):
    """Open smooth path through points.

    join=True continues the current path (a line to the first point) instead
    of starting a new one, so several runs can make one closed outline.
    """
    n = len(points)
    if n < 2:
        return
    if join and ctx.has_current_point():
        ctx.line_to(*points[0])
    else:
        ctx.move_to(*points[0])
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6.0,
              p1[1] + (p2[1] - p0[1]) * tension / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6.0,
              p2[1] - (p3[1] - p1[1]) * tension / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])


def blob_points(cx, cy, r, count=9, wobble=0.18, seed="blob", squash=1.0):
    """Points of an irregular round blob (dirt, foam, spots), seeded."""
    g = rng(seed)
    pts = []
    for i in range(count):
        a = 2 * math.pi * i / count
        rr = r * (1.0 + g.uniform(-wobble, wobble))
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * squash))
    return pts


def star_path(ctx, cx, cy, r_out, r_in, points=5, angle=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = angle + math.pi * i / points
        x, y = cx + math.cos(a) * r, cy + math.sin(a) * r
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def heart_path(ctx, cx, cy, size):
    """Heart centred at (cx, cy), size = overall width."""
    s = size / 2.0
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy - s * 0.1, cx - s * 0.6, cy - s * 1.1, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.6, cy - s * 1.1, cx + s * 1.3, cy - s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


# --- Fills -------------------------------------------------------------------

def set_color(ctx, color):
    if len(color) == 3:
        ctx.set_source_rgb(*color)
    else:
        ctx.set_source_rgba(*color)


def shaded_pattern(color, cx, cy, r, light=0.35, shade=0.18):
    """Radial gradient lit from the upper left: light centre, darker rim."""
    pat = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05)
    lo = lighten(color, light)
    hi = darken(color, shade)
    pat.add_color_stop_rgba(0.0, *lo)
    pat.add_color_stop_rgba(0.6, *with_alpha(color, color[3] if len(color) > 3 else 1.0))
    pat.add_color_stop_rgba(1.0, *hi)
    return pat


def fill_shaded(ctx, color, cx, cy, r, light=0.35, shade=0.18, preserve=True):
    """Fill the current path with the soft radial shading of color."""
    ctx.set_source(shaded_pattern(color, cx, cy, r, light, shade))
    if preserve:
        ctx.fill_preserve()
    else:
        ctx.fill()


def fill_linear(ctx, top_color, bottom_color, y0, y1, preserve=True):
    pat = cairo.LinearGradient(0, y0, 0, y1)
    pat.add_color_stop_rgba(0, *mix(top_color, top_color, 0))
    pat.add_color_stop_rgba(1, *mix(bottom_color, bottom_color, 0))
    ctx.set_source(pat)
    if preserve:
        ctx.fill_preserve()
    else:
        ctx.fill()


def fill(ctx, color, preserve=True):
    set_color(ctx, color)
    if preserve:
        ctx.fill_preserve()
    else:
        ctx.fill()


def stroke(ctx, width, color=OUTLINE, preserve=False):
    """Stroke the current path in the ink colour."""
    set_color(ctx, color)
    ctx.set_line_width(width)
    if preserve:
        ctx.stroke_preserve()
    else:
        ctx.stroke()


def outlined(ctx, color, width, cx=None, cy=None, r=None, ink=OUTLINE):
    """Fill the current path (shaded when a centre/radius is given) and ink it."""
    if r is not None:
        fill_shaded(ctx, color, cx, cy, r)
    else:
        fill(ctx, color)
    stroke(ctx, width, ink)


def outlined_blob(ctx, points, color, width, ink=OUTLINE, shaded=True):
    """Smooth closed blob through points, shaded fill and ink outline."""
    smooth_closed(ctx, points)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
    r = max(max(xs) - min(xs), max(ys) - min(ys)) / 2.0
    if shaded:
        fill_shaded(ctx, color, cx, cy, r)
    else:
        fill(ctx, color)
    stroke(ctx, width, ink)


def gloss(ctx, cx, cy, rx, ry, alpha=0.7, angle=-0.5):
    """A small white highlight ellipse: the shine that finishes a shape."""
    ctx.new_path()
    ellipse(ctx, cx, cy, rx, ry, angle)
    set_color(ctx, with_alpha(WHITE, alpha))
    ctx.fill()


def soft_glow(ctx, cx, cy, r, color, alpha=0.6):
    """A radial glow fading to transparent (blush, sparkles, steam)."""
    ctx.new_path()
    pat = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    pat.add_color_stop_rgba(0, *with_alpha(color, alpha))
    pat.add_color_stop_rgba(1, *with_alpha(color, 0.0))
    ctx.set_source(pat)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def sparkle(ctx, cx, cy, r, color=WHITE, alpha=1.0):
    """Four-point twinkle used for shine and 'done' effects."""
    ctx.save()
    ctx.new_path()
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy)
    ctx.curve_to(cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r)
    ctx.curve_to(cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy)
    ctx.curve_to(cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r)
    ctx.close_path()
    set_color(ctx, with_alpha(color, alpha))
    ctx.fill()
    ctx.restore()


def drop_shadow(ctx, cx, cy, rx, ry, alpha=0.18):
    """Soft oval shadow under an object."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, ry / max(rx, 1e-3))
    pat = cairo.RadialGradient(0, 0, 0, 0, 0, rx)
    pat.add_color_stop_rgba(0, *with_alpha(OUTLINE, alpha))
    pat.add_color_stop_rgba(1, *with_alpha(OUTLINE, 0.0))
    ctx.set_source(pat)
    ctx.arc(0, 0, rx, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def icon_disc(ctx, w, h, color=CREAM, ring=PINK):
    """Round badge background used behind small item icons."""
    r = min(w, h) / 2.0 - outline_width(w, h)
    ctx.arc(w / 2.0, h / 2.0, r, 0, 2 * math.pi)
    fill_shaded(ctx, color, w / 2.0, h / 2.0, r, light=0.5, shade=0.08)
    stroke(ctx, outline_width(w, h) * 0.9, ring)
