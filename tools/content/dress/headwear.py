"""Headwear ("headwear" bone): crowns, bows, hats, wreaths and headbands
sitting on the crown of the head (about y = 300 to 320)."""
import math

from . import geometry as G
from . import palette as P
from .canvas import Canvas, draw_union, ellipse, hgradient, rgb, shade, smooth_path
from .garments import bow, flower, heart, star

# kind, colour, accent
HEADWEAR = [
    ("crown", P.GOLD, P.ROSE),
    ("bow", P.PINK, P.ROSE),
    ("sunhat", (246, 222, 160), P.ROSE),
    ("wreath", P.MINT, P.PINK),
    ("catears", P.LILAC, P.PINK),
    ("beret", P.RED, P.RED),
    ("cap", P.SKY, P.WHITE),
    ("tiara", P.SILVER, P.SKY),
    ("partyhat", P.LEMON, P.PINK),
    ("flowerclip", P.LILAC, P.LEMON),
    ("headband", P.WHITE, P.PINK),
    ("beanie", P.TEAL, P.WHITE),
]
COUNT = len(HEADWEAR)


def _shape(pts, tension=0.5):
    def build(ctx):
        smooth_path(ctx, pts, tension=tension)
    return build


def _poly(pts):
    def build(ctx):
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
    return build


def _band(ctx, colour, width=3.2):
    """A headband arch over the crown."""
    ctx.new_path()
    ctx.arc_negative(0, 268, 40, math.radians(150), math.radians(30))
    ctx.set_line_width(width + 1.8)
    rgb(ctx, shade(colour, 0.55))
    ctx.stroke_preserve()
    ctx.set_line_width(width)
    rgb(ctx, colour)
    ctx.stroke()


def picture(index):
    kind, colour, accent = HEADWEAR[index]
    c = Canvas(G.BOXES["headwear"])
    ctx = c.ctx
    line = shade(colour, 0.55)
    fill = hgradient(colour, -50, 50, 1.15, 0.85)
    if kind == "crown":
        pts = [(-24, 306), (-28, 334), (-16, 322), (-8, 342), (0, 326), (8, 342), (16, 322),
               (28, 334), (24, 306)]
        draw_union(ctx, [_poly(pts)], fill, line, P.LINE_WIDTH)
        for (x, y) in ((-8, 342), (8, 342), (-28, 334), (28, 334)):
            ellipse(ctx, x, y + 1, 2.6, 2.6)
            rgb(ctx, P.WHITE)
            ctx.fill()
        heart(ctx, 0, 312, 4.5)
        rgb(ctx, accent)
        ctx.fill()
    elif kind == "tiara":
        _band(ctx, colour, width=2.4)
        pts = [(-18, 300), (-10, 316), (-5, 312), (0, 328), (5, 312), (10, 316), (18, 300)]
        draw_union(ctx, [_poly(pts)], fill, line, 0.9)
        ellipse(ctx, 0, 314, 3.2, 4)
        rgb(ctx, accent)
        ctx.fill()
    elif kind == "bow":
        bow(ctx, 20, 312, 14, colour)
        for (x, y) in ((12, 318), (28, 318), (12, 306), (28, 306)):
            ellipse(ctx, x, y, 1.4, 1.4)
            rgb(ctx, P.WHITE)
            ctx.fill()
    elif kind == "sunhat":
        brim = lambda ctx: ellipse(ctx, 0, 304, 66, 12)
        dome = _shape([(-30, 306), (-28, 326), (-14, 340), (0, 342), (14, 340), (28, 326),
                       (30, 306)])
        draw_union(ctx, [brim, dome], fill, line, P.LINE_WIDTH)
        ctx.new_path()
        ctx.move_to(-30, 306)
        ctx.curve_to(-20, 302, 20, 302, 30, 306)
        ctx.line_to(30, 314)
        ctx.curve_to(20, 310, -20, 310, -30, 314)
        ctx.close_path()
        rgb(ctx, accent)
        ctx.fill()
        flower(ctx, 24, 310, 5, P.WHITE)
        ctx.fill()
        rgb(ctx, shade(colour, 0.75), 0.6)
        ctx.set_line_width(0.7)
        for r in (44, 56):
            ellipse(ctx, 0, 304, r, r * 0.18)
            ctx.stroke()
    elif kind == "wreath":
        _band(ctx, shade(colour, 0.8), width=2.6)
        for i in range(9):
            a = math.radians(150 - i * 15)
            x, y = 40 * math.cos(a), 268 + 40 * math.sin(a)
            ellipse(ctx, x, y, 4.5, 2.5, -math.degrees(a))
            rgb(ctx, colour)
            ctx.fill_preserve()
            rgb(ctx, shade(colour, 0.6))
            ctx.set_line_width(0.5)
            ctx.stroke()
            if i % 2 == 0:
                flower(ctx, x, y + 1, 4.2, accent if i % 4 == 0 else P.WHITE)
                ctx.fill()
    elif kind == "catears":
        _band(ctx, colour)
        for s in (1, -1):
            ear = [(s * 14, 304), (s * 26, 336), (s * 32, 298)]
            draw_union(ctx, [_shape(ear, 0.2)], fill, line, P.LINE_WIDTH)
            inner = [(s * 18, 306), (s * 26, 328), (s * 29, 303)]
            ctx.new_path()
            smooth_path(ctx, inner, tension=0.2)
            rgb(ctx, accent)
            ctx.fill()
    elif kind == "beret":
        body = lambda ctx: ellipse(ctx, -4, 320, 36, 14, -8)
        draw_union(ctx, [body], fill, line, P.LINE_WIDTH)
        ctx.set_line_width(2.2)
        rgb(ctx, line)
        ctx.move_to(-4, 333)
        ctx.line_to(-2, 339)
        ctx.stroke()
    elif kind == "cap":
        dome = _shape([(-30, 296), (-30, 316), (-18, 332), (0, 336), (18, 332), (30, 316),
                       (30, 296)])
        visor = _shape([(-26, 300), (-30, 292), (0, 286), (30, 292), (26, 300)])
        draw_union(ctx, [dome, visor], fill, line, P.LINE_WIDTH)
        star(ctx, 0, 314, 7)
        rgb(ctx, accent)
        ctx.fill()
        ellipse(ctx, 0, 336, 3, 2)
        rgb(ctx, shade(colour, 0.8))
        ctx.fill()
    elif kind == "partyhat":
        cone = _poly([(-16, 310), (4, 364), (18, 306)])
        draw_union(ctx, [cone], fill, line, P.LINE_WIDTH)
        for i in range(3):
            ellipse(ctx, 1 + i * 1.2, 318 + i * 14, 2.6, 2.6)
            rgb(ctx, accent)
            ctx.fill()
        ellipse(ctx, 4, 366, 6, 6)
        rgb(ctx, accent)
        ctx.fill_preserve()
        rgb(ctx, shade(accent, 0.6))
        ctx.set_line_width(0.7)
        ctx.stroke()
    elif kind == "flowerclip":
        for (x, y, r, col) in ((22, 304, 7, colour), (30, 294, 5, P.PINK), (14, 314, 5, P.WHITE)):
            flower(ctx, x, y, r, col)
            ctx.fill()
    elif kind == "headband":
        _band(ctx, colour, width=4.0)
        for i in range(7):
            a = math.radians(140 - i * (100 / 6))
            ellipse(ctx, 40 * math.cos(a), 268 + 40 * math.sin(a), 1.8, 1.8)
            rgb(ctx, accent)
            ctx.fill()
        bow(ctx, 26, 298, 7, accent)
    elif kind == "beanie":
        dome = _shape([(-31, 300), (-30, 318), (-18, 334), (0, 338), (18, 334), (30, 318),
                       (31, 300)])
        draw_union(ctx, [dome], fill, line, P.LINE_WIDTH)
        ctx.new_path()
        smooth_path(ctx, [(-32, 298), (32, 298), (32, 308), (-32, 308)], tension=0.1)
        rgb(ctx, shade(colour, 0.85))
        ctx.fill_preserve()
        rgb(ctx, line)
        ctx.set_line_width(0.8)
        ctx.stroke()
        rgb(ctx, shade(colour, 0.7), 0.7)
        for x in range(-28, 30, 5):
            ctx.move_to(x, 299)
            ctx.line_to(x, 307)
            ctx.stroke()
        ellipse(ctx, 0, 342, 8, 8)
        rgb(ctx, accent)
        ctx.fill_preserve()
        rgb(ctx, shade(accent, 0.7))
        ctx.stroke()
    return c.image()
