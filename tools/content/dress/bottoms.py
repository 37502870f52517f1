"""Bottoms ("buttom" bone): skirts, shorts, trousers and leggings from the
waist down; the top hangs over their waistband."""
from . import geometry as G
from . import palette as P
from .canvas import Canvas, mirror, rgb, shade, smooth_path
from .dresses import draw_skirt
from .garments import buttons, cloth, fold_lines, path_of, pants

WAIST = 128.0
# kind, colour, (hem_y, hem_w or flare), print, print colour
BOTTOMS = [
    ("pants", P.DENIM, (-216, 1), None, None),
    ("pleats", P.PINK, (28, 58), None, None),
    ("pants", P.SKY, (18, 2), None, None),
    ("a", P.LEMON, (-56, 64), "flowers", P.WHITE),
    ("tutu", P.LILAC, (30, 66), None, None),
    ("pleats", P.RED, (16, 60), "checks", P.CREAM),
    ("pants", P.BLACK, (-218, -1.5), None, None),
    ("pants", P.MINT, (-140, 2), "dots", P.WHITE),
    ("a", P.PEACH, (-210, 70), None, None),
    ("pants", P.CREAM, (-216, 9), None, None),
    ("pants", P.TEAL, (30, 3), None, None),
    ("tiered", P.PURPLE, (-40, 66), "stars", P.LILAC),
]
COUNT = len(BOTTOMS)


def picture(index):
    kind, colour, (hem_y, w), prt, pcol = BOTTOMS[index]
    c = Canvas(G.BOXES["buttom"])
    ctx = c.ctx
    if kind == "pants":
        grow = 1.2 if w < 0 else 3.0
        cloth(ctx, [path_of(pants(WAIST, hem_y, grow, max(w, 0.0)), True)], colour, prt, pcol)
        fold_lines(ctx, colour, [[(0, WAIST - 2), (0, 46 if hem_y < 0 else hem_y + 1)]], 0.9, 0.7)
        if hem_y > -150:  # turned-up hems on shorts and capris
            for s in (1, -1):
                xo = G.edge_x(G.LEG_OUTER, hem_y + 5) + grow + max(w, 0)
                xi = G.edge_x(G.LEG_INNER, hem_y + 5) - grow * 0.6
                fold_lines(ctx, colour, [[(s * xi, hem_y + 6), (s * xo, hem_y + 7)]], 1.1, 0.9)
        if colour in (P.DENIM, P.TEAL):  # jeans stitching and a button
            rgb(ctx, P.GOLD, 0.9)
            ctx.set_line_width(0.6)
            ctx.set_dash([2.0, 1.5])
            for s in (1, -1):
                ctx.move_to(s * 8, WAIST - 6)
                ctx.curve_to(s * 16, WAIST - 10, s * 22, WAIST - 14, s * 27, WAIST - 12)
                ctx.stroke()
            ctx.set_dash([])
            buttons(ctx, 0, [WAIST - 4], 1.8, P.GOLD)
    else:
        draw_skirt(ctx, kind, colour, WAIST, hem_y, w, prt, pcol)
    # waistband
    ww = G.edge_x(G.TORSO[1:], WAIST) + 3
    band = mirror([(0, WAIST + 1.5), (ww, WAIST + 1), (ww + 0.5, WAIST - 5), (0, WAIST - 5.5)])
    ctx.new_path()
    smooth_path(ctx, band, tension=0.2)
    rgb(ctx, shade(colour, 0.92))
    ctx.fill_preserve()
    rgb(ctx, shade(colour, 0.55))
    ctx.set_line_width(0.8)
    ctx.stroke()
    return c.image()
