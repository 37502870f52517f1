"""Dresses: each one is two pictures, the bodice ("dress1", upper, _0) and
the skirt ("dress2", lower, _1). The bodice hangs a little over the skirt's
waist so the two halves read as one dress."""
from . import geometry as G
from . import palette as P
from .canvas import Canvas, ellipse, mirror, rgb, shade, smooth_path
from .garments import (bodice, bow, cloth, fold_lines, path_of, sleeve, skirt,
                       star)

# colour, neckline, sleeve (y_cut, puff) or None, skirt (style, hem_y, hem_w),
# print, print colour, sash colour or None
DRESSES = [
    (P.PINK, "round", (186, 7), ("gown", -246, 112), "stars", P.CREAM, P.ROSE),
    (P.SKY, "round", (196, 4), ("a", -55, 66), "dots", P.WHITE, P.BLUE),
    (P.LEMON, "strap", None, ("a", -10, 60), "flowers", P.WHITE, None),
    (P.LILAC, "strap", None, ("tutu", 30, 66), None, None, P.PURPLE),
    (P.MINT, "boat", (62, 0), ("a", -118, 74), None, None, P.TEAL),
    (P.RED, "round", (176, 2), ("a", -60, 70), "dots", P.WHITE, None),
    (P.PURPLE, "v", None, ("gown", -246, 84), "stars", P.LILAC, P.GOLD),
    (P.PEACH, "square", (184, 5), ("tiered", -70, 76), None, None, P.CORAL),
    (P.TEAL, "round", (196, 3), ("a", -60, 68), "stripes", P.CREAM, P.CREAM),
    (P.CREAM, "square", (170, 8), ("gown", -246, 114), "hearts", P.PINK, P.GOLD),
]
COUNT = len(DRESSES)


def upper(index):
    colour, neck, slv, _, prt, pcol, sash = DRESSES[index]
    c = Canvas(G.BOXES["dress1"])
    ctx = c.ctx
    top_y = 194.0 if neck == "strap" else None
    shapes = [path_of(bodice(neck, 122.0, 2.5, top_y=top_y))]
    if slv:
        y_cut, puff = slv
        shapes += [path_of(sleeve(y_cut, 3.0, puff, s)) for s in (1, -1)]
    cloth(ctx, shapes, colour, prt, pcol)
    if neck == "strap":
        rgb(ctx, colour)
        ctx.set_line_width(2.2)
        for s in (1, -1):
            ctx.move_to(s * 14, 194)
            ctx.line_to(s * 16, 218)
            ctx.stroke()
    if slv and slv[1] > 0:  # gathers at the top of a puff sleeve
        fold_lines(ctx, colour, [[(s * 44, 214), (s * 50, 205), (s * 53, 196)] for s in (1, -1)])
    # a waist seam over the skirt's top and an optional sash with a bow
    if sash:
        pts = mirror([(0, 132), (27, 131), (27.5, 122), (0, 121)])
        ctx.new_path()
        smooth_path(ctx, pts)
        rgb(ctx, sash)
        ctx.fill_preserve()
        rgb(ctx, shade(sash, 0.55))
        ctx.set_line_width(0.8)
        ctx.stroke()
        bow(ctx, 0, 127, 8.5, sash)
    else:
        fold_lines(ctx, colour, [[(-26, 124), (0, 122.5), (26, 124)]], 1.0)
    fold_lines(ctx, colour, [[(-8, 176), (-4, 170)], [(8, 176), (4, 170)]], 0.7, 0.5)
    return c.image()


def _tutu(ctx, colour, waist_y, hem_y, hem_w):
    layers = 3
    ww = G.edge_x(G.TORSO[1:], waist_y) + 3
    for k in range(layers):
        w = hem_w - k * 9
        y = hem_y + k * 11
        pts = [(0, waist_y + 1), (ww, waist_y)]
        n = 9
        for i in range(n + 1):
            x = w - (2 * w) * i / n
            pts.append((x, y - (5 if i % 2 else 0)))
        pts.append((-ww, waist_y))
        cloth(ctx, [path_of(pts)], shade(colour, 1.0 + 0.1 * k))


def draw_skirt(ctx, style, colour, waist_y, hem_y, hem_w, prt=None, pcol=None):
    """A skirt of one of the styles "a", "gown", "tutu", "tiered", "pleats"."""
    if style == "tutu":
        _tutu(ctx, colour, waist_y, hem_y, hem_w)
        return
    if style == "tiered":
        tiers = 3
        span = (waist_y - hem_y) / tiers
        for k in reversed(range(tiers)):
            y_bot = waist_y - span * (k + 1)
            w = 30 + (hem_w - 30) * (k + 1) / tiers
            col = shade(colour, 1.0 + 0.08 * k)
            cloth(ctx, [path_of(skirt(waist_y, y_bot, w, curve=0.6))], col, prt, pcol)
            rgb(ctx, shade(col, 1.3))
            for i in range(9):
                x = -w * 0.92 + i * (w * 1.84 / 8)
                ellipse(ctx, x, y_bot + 2.5, 3.4, 1.8)
                ctx.fill()
        return
    shape = skirt(waist_y, hem_y, hem_w, curve=0.75 if style == "gown" else 0.45)
    cloth(ctx, [path_of(shape)], colour, prt, pcol)
    n = {"gown": 5, "pleats": 6}.get(style, 3)
    lines = []
    top = waist_y - 16
    for i in range(1, n + 1):
        t = i / (n + 1) * 2 - 1
        lines.append([(t * 20, top), (t * hem_w * 0.55, (top + hem_y) / 2),
                      (t * hem_w * 0.85, hem_y + 3)])
    fold_lines(ctx, colour, lines, 1.0 if style == "pleats" else 0.9,
               0.8 if style == "pleats" else 0.55)
    if style == "gown":  # a scalloped trim at the hem
        rgb(ctx, shade(colour, 1.35))
        for i in range(13):
            x = -hem_w * 0.95 + i * (hem_w * 1.9 / 12)
            ellipse(ctx, x, hem_y + 3, 4, 2.2)
            ctx.fill()
        if prt == "stars":
            rgb(ctx, P.GOLD)
            for i in range(5):
                star(ctx, -hem_w * 0.6 + i * hem_w * 0.3, hem_y + 24, 4.5)
                ctx.fill()


def lower(index):
    colour, _, _, (style, hem_y, hem_w), prt, pcol, _ = DRESSES[index]
    c = Canvas(G.BOXES["dress2"])
    draw_skirt(c.ctx, style, colour, 128.0, hem_y, hem_w, prt, pcol)
    return c.image()
