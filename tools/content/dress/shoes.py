"""Shoes ("shoes" bone): one picture holds both feet, from trainers and
ballet flats to knee-high boots."""
import cairo

from . import geometry as G
from . import palette as P
from .canvas import Canvas, draw_union, ellipse, hgradient, rgb, shade, smooth_path
from .garments import bow, star

# kind, colour, accent
SHOES = [
    ("maryjane", P.PINK, P.ROSE),
    ("sneaker", P.WHITE, P.BLUE),
    ("flat", P.RED, P.WHITE),
    ("ankleboot", P.BROWN, P.GOLD),
    ("kneeboot", P.BLACK, P.SILVER),
    ("rainboot", P.LEMON, P.ORANGE),
    ("sandal", P.LILAC, P.PURPLE),
    ("heel", P.GOLD, P.WHITE),
    ("sneaker", P.SKY, P.WHITE),
    ("flat", P.MINT, P.TEAL),
    ("heel", P.SILVER, P.SKY),
    ("kneeboot", P.PURPLE, P.LILAC),
    ("sandal", P.CORAL, P.LEMON),
    ("furboot", P.CREAM, P.WHITE),
    ("sneaker", P.TEAL, P.LEMON),
    ("heel", P.ROSE, P.PINK),
    ("ankleboot", P.DENIM, P.WHITE),
    ("slipper", P.LEMON, P.PINK),
]
COUNT = len(SHOES)

SHOE = [(6.5, -220), (17.5, -220), (22.5, -235), (26, -248), (23, -257),
        (12, -258.5), (4.5, -255), (3.5, -240)]


def _shoe(s, top_y=None):
    pts = [(s * x, y) for (x, y) in SHOE]
    if top_y is not None:  # a boot shaft following the calf
        outer = [(s * (x + 2.5), y) for (x, y) in G.cut_edge(G.LEG_OUTER, -224) if y <= top_y]
        inner = [(s * (x - 2.5), y) for (x, y) in G.cut_edge(G.LEG_INNER, -224) if y <= top_y]
        top_o = (s * (G.edge_x(G.LEG_OUTER, top_y) + 2.5), top_y)
        top_i = (s * (G.edge_x(G.LEG_INNER, top_y) - 2.5), top_y)
        pts = [top_i, top_o] + outer + pts[1:] + list(reversed(inner))
    return pts


def _path(pts):
    def build(ctx):
        smooth_path(ctx, pts, tension=0.45)
    return build


def picture(index):
    kind, colour, accent = SHOES[index]
    c = Canvas(G.BOXES["shoes"])
    ctx = c.ctx
    top = {"ankleboot": -192, "kneeboot": -84, "rainboot": -150, "furboot": -170}.get(kind)
    for s in (1, -1):
        line = shade(colour, 0.55)
        if kind == "sandal":  # straps over a bare foot, toes showing
            sole = [(s * x, y) for (x, y) in [(4, -250), (25, -250), (24, -258), (5, -258)]]
            draw_union(ctx, [_path(sole)], colour, line, 0.9)
            ctx.set_line_width(3.2)
            rgb(ctx, line)
            for (a, b) in (((6, -236), (23, -240)), ((8, -225), (18, -225)),
                           ((12, -224), (14, -248))):
                ctx.move_to(s * a[0], a[1])
                ctx.line_to(s * b[0], b[1])
                ctx.stroke()
            ctx.set_line_width(2.0)
            rgb(ctx, colour)
            for (a, b) in (((6, -236), (23, -240)), ((8, -225), (18, -225)),
                           ((12, -224), (14, -248))):
                ctx.move_to(s * a[0], a[1])
                ctx.line_to(s * b[0], b[1])
                ctx.stroke()
            ellipse(ctx, s * 13, -236, 2.4, 2.4)
            rgb(ctx, accent)
            ctx.fill()
            continue
        pts = _shoe(s, top)
        fill = hgradient(colour, s * 4 if s > 0 else -26, s * 26 if s > 0 else -4, 1.15, 0.85)
        draw_union(ctx, [_path(pts)], fill, line, P.LINE_WIDTH)
        # sole
        ctx.new_path()
        smooth_path(ctx, [(s * 4.5, -253), (s * 25, -250), (s * 23, -257.5),
                          (s * 12, -259), (s * 4.5, -256)], tension=0.3)
        rgb(ctx, shade(colour, 0.7) if kind not in ("sneaker",) else P.WHITE)
        ctx.fill_preserve()
        rgb(ctx, line)
        ctx.set_line_width(0.7)
        ctx.stroke()
        if kind in ("flat", "maryjane", "heel", "slipper"):
            # the opening of the shoe shows the top of the foot
            ctx.new_path()
            smooth_path(ctx, [(s * 7, -221), (s * 17, -221), (s * 19, -230), (s * 12, -234),
                              (s * 6, -230)], tension=0.4)
            ctx.set_operator(cairo.OPERATOR_CLEAR)  # the girl's own skin shows here
            ctx.fill()
            ctx.set_operator(cairo.OPERATOR_OVER)
            ctx.new_path()
            smooth_path(ctx, [(s * 7, -221), (s * 17, -221), (s * 19, -230), (s * 12, -234),
                              (s * 6, -230)], tension=0.4)
            rgb(ctx, line)
            ctx.set_line_width(0.8)
            ctx.stroke()
        if kind == "maryjane":
            ctx.set_line_width(2.2)
            rgb(ctx, shade(colour, 0.8))
            ctx.move_to(s * 5, -227)
            ctx.line_to(s * 19, -227)
            ctx.stroke()
            ellipse(ctx, s * 17, -227, 1.6, 1.6)
            rgb(ctx, P.GOLD)
            ctx.fill()
        elif kind == "flat":
            bow(ctx, s * 13, -238, 4.0, accent)
        elif kind == "heel":
            star(ctx, s * 13, -241, 4.2)
            rgb(ctx, accent)
            ctx.fill()
        elif kind == "slipper":
            ellipse(ctx, s * 13, -238, 5.5, 5)
            rgb(ctx, accent)
            ctx.fill_preserve()
            rgb(ctx, shade(accent, 0.6))
            ctx.set_line_width(0.6)
            ctx.stroke()
        elif kind == "sneaker":
            ctx.set_line_width(1.3)
            rgb(ctx, accent)
            for k in range(3):
                y = -226 - k * 5
                ctx.move_to(s * 9, y)
                ctx.line_to(s * 18, y - 1)
                ctx.stroke()
            ctx.new_path()
            ctx.arc(s * 13, -249, 3.0, 0, 6.3)
            ctx.fill()
        elif kind in ("ankleboot", "kneeboot", "rainboot", "furboot"):
            ty = top
            xo = G.edge_x(G.LEG_OUTER, ty) + 2.5
            xi = G.edge_x(G.LEG_INNER, ty) - 2.5
            ctx.new_path()
            if kind == "furboot":  # a fluffy cuff of little puffs
                puffs = [lambda c, x=xi + (xo - xi) * k / 4: ellipse(c, s * x, ty - 2, 3.6, 3.6)
                         for k in range(5)]
                draw_union(ctx, puffs, P.WHITE, shade(colour, 0.6), 0.7)
            else:
                ctx.rectangle(min(s * xi, s * xo), ty - 5, abs(xo - xi), 5)
                rgb(ctx, accent)
                ctx.fill()
            if kind == "kneeboot":
                rgb(ctx, accent)
                ctx.set_line_width(0.8)
                ctx.move_to(s * (xi + 2), ty - 8)
                ctx.line_to(s * 10, -215)
                ctx.stroke()
            if kind == "rainboot":
                ellipse(ctx, s * 14, -236, 3.5, 3.5)
                rgb(ctx, P.WHITE)
                ctx.fill()
    return c.image()
