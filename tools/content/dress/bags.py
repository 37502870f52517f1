"""Bags ("bag" bone): handbags held in the girl's left hand (the one on the
viewer's right) and shoulder bags on a strap. Bags 1 to 4 are the four
models' own bags (content/dress/bag/N.png)."""
from . import geometry as G
from . import palette as P
from .canvas import Canvas, draw_union, ellipse, hgradient, rgb, shade, smooth_path
from .garments import bow, flower, heart, star

# kind, colour, decoration
BAGS = [
    ("handbag", P.PINK, "bow"),
    ("heart", P.LILAC, None),
    ("satchel", P.BROWN, "buckle"),
    ("tote", P.LEMON, "flower"),
    ("round", P.RED, "chain"),
    ("clutch", P.TEAL, "star"),
    ("handbag", P.WHITE, "pearls"),
    ("tote", P.MINT, "heart"),
    ("clutch", P.GOLD, "star"),
    ("satchel", P.BLACK, "buckle"),
    ("bucket", P.CORAL, "bow"),
    ("handbag", P.PURPLE, "buckle"),
]
COUNT = len(BAGS)

HX, HY = G.HAND_CENTRE


def _shape(pts, tension=0.4):
    def build(ctx):
        smooth_path(ctx, pts, tension=tension)
    return build


def _handle(ctx, colour, x0, x1, y_base, y_top, width=2.6):
    line = shade(colour, 0.55)
    for (w, col) in ((width + 1.8, line), (width, colour)):
        ctx.new_path()
        ctx.move_to(x0, y_base)
        ctx.curve_to(x0, y_top + 6, x1, y_top + 6, x1, y_base)
        ctx.set_line_width(w)
        rgb(ctx, col)
        ctx.stroke()


def _strap(ctx, colour, chain=False):
    """A strap from the girl's right shoulder across to the bag."""
    line = shade(colour, 0.55)
    p0, p1, p2 = (-34, 214), (10, 150), (62, 62)
    for (w, col) in ((3.6, line), (2.2, colour if not chain else P.GOLD)):
        ctx.new_path()
        ctx.move_to(*p0)
        ctx.curve_to(p1[0], p1[1] + 20, p2[0] - 20, p2[1] + 30, *p2)
        ctx.set_line_width(w)
        if chain and w < 3:
            ctx.set_dash([2.4, 1.2])
        rgb(ctx, col)
        ctx.stroke()
        ctx.set_dash([])


def picture(index, for_icon=False):
    """for_icon: a short handle instead of the long strap, so the icon
    shows the bag itself large enough."""
    kind, colour, deco = BAGS[index]
    c = Canvas(G.BOXES["bag"])
    ctx = c.ctx
    line = shade(colour, 0.55)
    fill = hgradient(colour, 30, 110, 1.15, 0.85)
    cx, cy = HX + 6, HY - 30  # centre of a bag hanging from the hand
    if kind in ("handbag", "tote", "bucket"):
        w, h = {"handbag": (20, 15), "tote": (22, 20), "bucket": (17, 19)}[kind]
        top = cy + h
        _handle(ctx, colour, cx - w * 0.55, cx + w * 0.55, top - 2, HY + 6)
        pts = [(cx - w * 0.82, top), (cx + w * 0.82, top), (cx + w, cy - h), (cx - w, cy - h)]
        if kind == "bucket":
            pts = [(cx - w, top), (cx + w, top), (cx + w * 0.8, cy - h), (cx - w * 0.8, cy - h)]
        draw_union(ctx, [_shape(pts, 0.15)], fill, line, P.LINE_WIDTH)
        rgb(ctx, shade(colour, 0.8))
        ctx.set_line_width(1.2)
        ctx.move_to(cx - w * 0.8, top - 5)
        ctx.line_to(cx + w * 0.8, top - 5)
        ctx.stroke()
    elif kind == "heart":
        _handle(ctx, colour, cx - 9, cx + 9, cy + 8, HY + 6)

        def h(ctx):
            heart(ctx, cx, cy + 12, 17)
        draw_union(ctx, [h], fill, line, P.LINE_WIDTH)
        ellipse(ctx, cx - 7, cy + 2, 4, 2.5, 30)
        rgb(ctx, P.WHITE, 0.6)
        ctx.fill()
    elif kind == "round":
        if for_icon:
            _handle(ctx, P.GOLD, 56, 76, 60, 78, 2.0)
        else:
            _strap(ctx, colour, chain=deco == "chain")

        def r(ctx):
            ellipse(ctx, 66, 52, 17, 17)
        draw_union(ctx, [r], fill, line, P.LINE_WIDTH)
        ctx.new_path()
        ctx.arc(66, 52, 11, 0, 6.3)
        rgb(ctx, shade(colour, 0.8))
        ctx.set_line_width(1.0)
        ctx.stroke()
        heart(ctx, 66, 50, 5)
        rgb(ctx, P.GOLD)
        ctx.fill()
    elif kind == "satchel":
        if for_icon:
            _handle(ctx, colour, 52, 82, 70, 90)
        else:
            _strap(ctx, colour)
        body = _shape([(46, 72), (88, 72), (90, 36), (44, 36)], 0.12)
        draw_union(ctx, [body], fill, line, P.LINE_WIDTH)
        flap = [(45, 73), (89, 73), (86, 52), (67, 46), (48, 52)]
        ctx.new_path()
        smooth_path(ctx, flap, tension=0.2)
        rgb(ctx, shade(colour, 0.85))
        ctx.fill_preserve()
        rgb(ctx, line)
        ctx.set_line_width(0.9)
        ctx.stroke()
    elif kind == "clutch":
        body = _shape([(cx - 20, cy + 10), (cx + 20, cy + 10), (cx + 20, cy - 10),
                       (cx - 20, cy - 10)], 0.12)
        draw_union(ctx, [body], fill, line, P.LINE_WIDTH)
        ctx.new_path()
        ctx.move_to(cx - 20, cy + 10)
        ctx.line_to(cx, cy - 2)
        ctx.line_to(cx + 20, cy + 10)
        rgb(ctx, line)
        ctx.set_line_width(0.9)
        ctx.stroke()
    # decoration
    dx, dy = (67, 56) if kind == "satchel" else ((66, 52) if kind == "round" else (cx, cy))
    if deco == "bow":
        bow(ctx, dx, dy + 4, 6, P.ROSE if colour != P.ROSE else P.WHITE)
    elif deco == "buckle":
        ctx.rectangle(dx - 4, dy - 6, 8, 7)
        rgb(ctx, P.GOLD)
        ctx.set_line_width(1.6)
        ctx.stroke()
    elif deco == "flower":
        flower(ctx, dx, dy, 6.5, P.WHITE)
        ctx.fill()
    elif deco == "star":
        star(ctx, dx, dy, 7)
        rgb(ctx, P.WHITE if colour == P.GOLD else P.GOLD)
        ctx.fill()
    elif deco == "heart":
        heart(ctx, dx, dy - 2, 7)
        rgb(ctx, P.ROSE)
        ctx.fill()
    elif deco == "pearls":
        for i in range(6):
            ellipse(ctx, dx - 12 + i * 4.8, dy + 6, 1.8, 1.8)
            rgb(ctx, P.SILVER)
            ctx.fill()
    return c.image()
