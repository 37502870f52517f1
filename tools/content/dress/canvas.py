"""Drawing surfaces in the dress-up armature's own space.

Every dress-up picture is drawn in armature units (one unit = one pixel,
y pointing up, origin at the armature's origin). A Canvas covers one box
of that space, so items of a category drawn into the same box line up on
the body exactly when their bone sits at the box centre with anchor 0.5.
"""
import math

import cairo
import numpy as np
from PIL import Image

import style as S

INK = (122, 68, 103)  # the pack's outline ink (style.OUTLINE)


class Box:
    """An axis-aligned box in armature space (x0 < x1, y0 < y1)."""

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = float(x0), float(y0), float(x1), float(y1)

    @property
    def width(self):
        return int(round(self.x1 - self.x0))

    @property
    def height(self):
        return int(round(self.y1 - self.y0))

    @property
    def centre(self):
        return ((self.x0 + self.x1) / 2.0, (self.y0 + self.y1) / 2.0)


class Canvas:
    """A cairo surface whose user space is armature space clipped to a box."""

    def __init__(self, box, scale=1.0):
        self.box = box
        self.scale = scale
        w = max(1, int(round(box.width * scale)))
        h = max(1, int(round(box.height * scale)))
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(scale, scale)
        self.ctx.translate(-box.x0, box.y1)
        self.ctx.scale(1, -1)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def image(self):
        """The picture as a straight-alpha RGBA Pillow image."""
        self.surface.flush()
        w, h = self.surface.get_width(), self.surface.get_height()
        stride = self.surface.get_stride()
        buf = np.frombuffer(self.surface.get_data(), dtype=np.uint8)
        buf = buf.reshape((h, stride))[:, : w * 4].reshape((h, w, 4))
        b, g, r, a = (buf[..., i].astype(np.float32) for i in range(4))
        safe = np.where(a > 0, a, 1.0)
        out = np.zeros((h, w, 4), dtype=np.uint8)
        for i, ch in enumerate((r, g, b)):
            v = np.where(a > 0, ch * 255.0 / safe, 0.0)
            out[..., i] = np.clip(np.round(v), 0, 255).astype(np.uint8)
        out[..., 3] = a.astype(np.uint8)
        return Image.fromarray(out, "RGBA")

    def save(self, path):
        save_png(self.image(), path)


def save_png(img, path):
    """Writes a PNG with fixed settings so equal pictures give equal bytes
    (premultiplied and marked as such when it has alpha)."""
    S.save_image(img, path)


# ---------------------------------------------------------------- paths

def smooth_path(ctx, pts, closed=True, tension=0.5):
    """Catmull-Rom curve through pts (list of (x, y)) as cairo curves."""
    n = len(pts)
    if n < 2:
        return
    ctx.move_to(*pts[0])
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        k = tension / 3.0 * 2.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def mirror(points):
    """Right-half outline (top to bottom) → full symmetric closed outline."""
    left = [(-x, y) for (x, y) in reversed(points) if x != 0]
    return list(points) + left


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle))
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def rgb(ctx, colour, alpha=1.0):
    r, g, b = colour[:3]
    if max(r, g, b) > 1.0:
        r, g, b = r / 255.0, g / 255.0, b / 255.0
    ctx.set_source_rgba(r, g, b, alpha)


def shade(colour, f):
    """Darker (f < 1) or lighter (f > 1) version of an RGB colour (0..255)."""
    r, g, b = colour[:3]
    if f < 1:
        # shadows and outlines lean towards the pack's plum ink, not black
        t = 1.0 - f
        o = INK
        return (r + (o[0] * 0.6 - r) * t * 1.1, g + (o[1] * 0.6 - g) * t * 1.1,
                b + (o[2] * 0.6 - b) * t * 1.1)
    t = f - 1.0
    return (r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def draw_union(ctx, shapes, fill, outline, width=2.0):
    """Fills several overlapping shapes as one outlined silhouette.

    All outlines are stroked first (twice the line width) and all fills are
    laid over them, so only the outer edge of the union keeps a line and the
    joins between pieces (arm to shoulder, leg to hip) stay seamless.
    `fill` is a colour or a callable(ctx) that sets a cairo source.
    """
    ctx.save()
    ctx.set_line_width(width * 2)
    rgb(ctx, outline)
    for s in shapes:
        ctx.new_path()
        s(ctx)
        ctx.stroke()
    for s in shapes:
        ctx.new_path()
        s(ctx)
        if callable(fill):
            fill(ctx)
        else:
            rgb(ctx, fill)
        ctx.fill()
    ctx.restore()


def vgradient(colour, y_top, y_bottom, light=1.12, dark=0.9):
    """Fill source: lighter at y_top, darker at y_bottom (armature units)."""
    def apply(ctx):
        g = cairo.LinearGradient(0, y_top, 0, y_bottom)
        c0 = shade(colour, light)
        c1 = shade(colour, dark)
        g.add_color_stop_rgb(0, *(v / 255.0 for v in c0))
        g.add_color_stop_rgb(1, *(v / 255.0 for v in c1))
        ctx.set_source(g)
    return apply


def hgradient(colour, x_left, x_right, light=1.1, dark=0.88):
    """Fill source: light in the middle, darker towards both sides."""
    def apply(ctx):
        g = cairo.LinearGradient(x_left, 0, x_right, 0)
        c0 = shade(colour, dark)
        c1 = shade(colour, light)
        g.add_color_stop_rgb(0, *(v / 255.0 for v in c0))
        g.add_color_stop_rgb(0.45, *(v / 255.0 for v in c1))
        g.add_color_stop_rgb(1, *(v / 255.0 for v in c0))
        ctx.set_source(g)
    return apply
