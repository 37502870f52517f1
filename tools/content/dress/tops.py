"""Tops ("top" bone): shirts, blouses, sweaters, tank tops and jackets that
end over the waistband of the bottoms."""
from . import geometry as G
from . import palette as P
from .canvas import Canvas, mirror, rgb, shade, smooth_path
from .garments import (bodice, bow, buttons, cloth, fold_lines, heart, path_of,
                       sleeve, star)

# colour, neckline, sleeve (y_cut, puff) or None, hem_y, print, print colour,
# extra detail
TOPS = [
    (P.WHITE, "round", (172, 0), 94, None, None, "heart"),
    (P.PINK, "round", (188, 7), 98, None, None, "bow"),
    (P.SKY, "round", (62, 0), 90, "stripes", P.WHITE, "cuffs"),
    (P.LEMON, "strap", None, 100, None, None, "star"),
    (P.MINT, "round", (186, 2), 140, "dots", P.WHITE, None),
    (P.RED, "high", (62, 0), 88, None, None, "pocket"),
    (P.LILAC, "v", (62, 0), 90, None, None, "cardigan"),
    (P.CORAL, "square", (176, 2), 96, None, None, "sailor"),
    (P.TEAL, "round", (176, 0), 96, None, None, "collar"),
    (P.DENIM, "v", (62, 1), 92, None, None, "jacket"),
    (P.PEACH, "boat", (190, 6), 100, "flowers", P.WHITE, None),
    (P.CREAM, "round", (150, 1), 94, "checks", P.ROSE, "collar"),
]
COUNT = len(TOPS)


def _collar(ctx, colour):
    line = shade(colour, 0.55)
    for s in (1, -1):
        pts = [(s * 1, 207), (s * 13, 219), (s * 20, 214), (s * 12, 201)]
        ctx.new_path()
        smooth_path(ctx, pts, tension=0.2)
        rgb(ctx, colour)
        ctx.fill_preserve()
        rgb(ctx, line)
        ctx.set_line_width(0.8)
        ctx.stroke()


def picture(index):
    colour, neck, slv, hem_y, prt, pcol, extra = TOPS[index]
    c = Canvas(G.BOXES["top"])
    ctx = c.ctx
    top_y = 194.0 if neck == "strap" else None
    shapes = [path_of(bodice(neck, hem_y, 3.0, hem_flare=2.0 if hem_y < 110 else 0.0,
                             top_y=top_y))]
    if slv:
        shapes += [path_of(sleeve(slv[0], 3.2, slv[1], s)) for s in (1, -1)]
    cloth(ctx, shapes, colour, prt, pcol)
    if neck == "strap":
        rgb(ctx, shade(colour, 0.9))
        ctx.set_line_width(2.4)
        for s in (1, -1):
            ctx.move_to(s * 14, 194)
            ctx.line_to(s * 16, 219)
            ctx.stroke()
    folds = [[(-30, hem_y + 14), (-24, hem_y + 4)], [(28, hem_y + 16), (22, hem_y + 5)]]
    fold_lines(ctx, colour, folds, 0.8, 0.5)
    if slv and slv[0] < 100:  # cuffs of long sleeves
        for s in (1, -1):
            x = G.edge_x(G.ARM_OUTER, slv[0] + 5)
            xi = G.edge_x(G.ARM_INNER, slv[0] + 5)
            fold_lines(ctx, colour, [[(s * (xi - 3), slv[0] + 6), (s * (x + 3), slv[0] + 7)]], 1.0, 0.9)
    line = shade(colour, 0.55)
    if extra == "heart":
        heart(ctx, 0, 160, 9)
        rgb(ctx, P.ROSE)
        ctx.fill()
    elif extra == "star":
        star(ctx, 0, 160, 11)
        rgb(ctx, P.ORANGE)
        ctx.fill()
    elif extra == "bow":
        bow(ctx, 0, 205, 7, P.ROSE)
    elif extra == "pocket":
        ctx.new_path()
        smooth_path(ctx, mirror([(0, 130), (16, 128), (20, 104), (0, 104)]), tension=0.2)
        rgb(ctx, shade(colour, 0.9))
        ctx.fill_preserve()
        rgb(ctx, line)
        ctx.set_line_width(0.8)
        ctx.stroke()
        for s in (1, -1):  # hood strings
            ctx.move_to(s * 5, 222)
            ctx.line_to(s * 6, 196)
            ctx.stroke()
    elif extra == "cardigan":
        ctx.set_line_width(1.0)
        rgb(ctx, line)
        ctx.move_to(0, 182)
        ctx.line_to(0, hem_y)
        ctx.stroke()
        buttons(ctx, 3.5, [170, 152, 134, 116, 100], 2.2, P.WHITE)
    elif extra == "sailor":
        pts = mirror([(0, 196), (13, 219), (40, 214), (36, 196), (12, 190)])
        ctx.new_path()
        smooth_path(ctx, pts, tension=0.2)
        rgb(ctx, P.WHITE)
        ctx.fill_preserve()
        rgb(ctx, line)
        ctx.set_line_width(0.8)
        ctx.stroke()
        bow(ctx, 0, 193, 6, P.BLUE)
    elif extra == "collar":
        _collar(ctx, P.WHITE if colour != P.CREAM else P.ROSE)
        buttons(ctx, 0, [196, 184], 1.6, P.WHITE)
    elif extra == "jacket":
        _collar(ctx, shade(colour, 0.85))
        buttons(ctx, 0, [170, 150, 130, 110], 2.2, P.GOLD)
        for s in (1, -1):  # chest pockets with stitching
            ctx.rectangle(s * 18 - 6, 166, 12, 9)
            rgb(ctx, shade(colour, 0.88))
            ctx.fill_preserve()
            rgb(ctx, P.GOLD)
            ctx.set_line_width(0.6)
            ctx.stroke()
    return c.image()
