"""Gloves ("glove" bone): one picture holds both hands, from short gloves
and mittens to long party gloves reaching the elbow."""
import cairo

from . import geometry as G
from . import palette as P
from .canvas import draw_union, ellipse, hgradient, rgb, shade, smooth_path, Canvas
from .garments import bow, buttons, star

# kind, colour, accent, top of the cuff (y)
GLOVES = [
    ("short", P.WHITE, P.PINK, 70),
    ("long", P.PINK, P.ROSE, 128),
    ("mitten", P.RED, P.WHITE, 66),
    ("long", P.BLACK, P.SILVER, 128),
    ("short", P.LILAC, P.PURPLE, 70),
    ("mitten", P.LEMON, P.CORAL, 66),
    ("fingerless", P.MINT, P.TEAL, 80),
    ("long", P.GOLD, P.WHITE, 120),
    ("short", P.SKY, P.BLUE, 72),
    ("long", P.CREAM, P.PINK, 124),
    ("mitten", P.PURPLE, P.WHITE, 66),
]
COUNT = len(GLOVES)


def _pieces(s, kind, top):
    hx, hy = G.HAND_CENTRE
    rx, ry = G.HAND_RADII
    grow = 1.6 if kind != "mitten" else 2.6
    outer = [(s * (x + grow), y) for (x, y) in G.ARM_OUTER if 56 < y < top]
    inner = [(s * (x - grow), y) for (x, y) in G.ARM_INNER if 56 < y < top]
    top_o = (s * (G.edge_x(G.ARM_OUTER, top) + grow + 0.6), top)
    top_i = (s * (G.edge_x(G.ARM_INNER, top) - grow - 0.6), top)
    wrist_o = (s * (G.edge_x(G.ARM_OUTER, 56) + grow), 54)
    wrist_i = (s * (G.edge_x(G.ARM_INNER, 56) - grow), 54)
    arm = [top_o] + outer + [wrist_o, wrist_i] + list(reversed(inner)) + [top_i]

    def arm_path(ctx):
        smooth_path(ctx, arm, tension=0.3)

    def hand_path(ctx):
        ellipse(ctx, s * hx, hy - (1.0 if kind == "mitten" else 0), rx + grow,
                ry + grow * (1.2 if kind == "mitten" else 0.6), s * 6)

    def thumb_path(ctx):
        ellipse(ctx, s * (hx - 6.5), hy + 2, 3.0, 6.0, s * -25)

    shapes = [arm_path, hand_path]
    if kind == "mitten":
        shapes.append(thumb_path)
    return shapes


def picture(index):
    kind, colour, accent, top = GLOVES[index]
    c = Canvas(G.BOXES["glove"])
    ctx = c.ctx
    hx, hy = G.HAND_CENTRE
    for s in (1, -1):
        line = shade(colour, 0.55)
        fill = hgradient(colour, s * 50 if s > 0 else -66, s * 66 if s > 0 else -50, 1.12, 0.86)
        draw_union(ctx, _pieces(s, kind, top), fill, line, P.LINE_WIDTH)
        if kind == "fingerless":  # fingertips of the hand show below the glove
            ctx.save()
            ctx.set_operator(cairo.OPERATOR_CLEAR)
            ctx.rectangle(s * hx - 12, hy - 16, 24, 9)
            ctx.fill()
            ctx.restore()
            rgb(ctx, line)
            ctx.set_line_width(1.0)
            ctx.move_to(s * hx - 8, hy - 7)
            ctx.line_to(s * hx + 8, hy - 7)
            ctx.stroke()
        if kind != "mitten":  # finger lines
            rgb(ctx, shade(colour, 0.7), 0.8)
            ctx.set_line_width(0.7)
            for k in (-2.0, 0.5, 3.0):
                ctx.move_to(s * (hx + k), hy - 4)
                ctx.line_to(s * (hx + k * 0.9), hy - 10)
                ctx.stroke()
        # cuff
        xo = G.edge_x(G.ARM_OUTER, top - 3) + 2.2
        xi = G.edge_x(G.ARM_INNER, top - 3) - 2.2
        if kind == "mitten":
            for k in range(4):
                x = xi + (xo - xi) * k / 3
                ellipse(ctx, s * x, top - 2, 3.2, 3.2)
            rgb(ctx, accent)
            ctx.fill()
        else:
            rgb(ctx, accent)
            ctx.set_line_width(2.0)
            ctx.move_to(s * xi, top - 3)
            ctx.line_to(s * xo, top - 2.5)
            ctx.stroke()
        if kind == "short":
            bow(ctx, s * (xi + xo) / 2, top - 6, 3.4, accent)
        elif kind == "long" and colour in (P.GOLD, P.CREAM):
            star(ctx, s * (xi + xo) / 2, top - 14, 3.0)
            rgb(ctx, accent)
            ctx.fill()
        elif kind == "long":
            buttons(ctx, s * (xi + xo) / 2, [66, 74], 1.0, accent)
        if kind == "mitten" and colour == P.LEMON:
            star(ctx, s * hx, hy - 2, 4.0)
            rgb(ctx, accent)
            ctx.fill()
    return c.image()
