"""Hairstyles ("hair" bone): 24 styles in several colours.

The hair bone lies above the body and the clothes, so each picture holds
both the hair in front (crown, fringe, locks over the shoulders) and the
hair behind the girl, from which the face, neck, torso and arms are cut
out so that it seems to hang behind her. Styles 1 to 4 are the four
models' own hair (content/dress/hair/N.png is also model N's look).
"""
import math

import cairo

from . import geometry as G
from . import palette as P
from .canvas import Canvas, ellipse, mirror, rgb, shade, smooth_path

BLONDE = (250, 214, 120)
BROWN = (140, 84, 52)
BLACK = (52, 38, 40)
RED = (214, 96, 60)
AUBURN = (170, 70, 50)
PINK = (250, 150, 190)
LILAC = (190, 150, 230)
MINT = (130, 210, 180)
BLUE = (110, 150, 230)
PURPLE = (140, 90, 190)
ORANGE = (240, 150, 70)
SILVER = (214, 214, 228)
STRAWBERRY = (240, 170, 130)
TEAL = (70, 180, 190)

# style, colour, fringe
HAIRS = [
    ("bob", BROWN, "straight"),
    ("wavy", P.HAIR[1], "side"),
    ("twintails", P.HAIR[2], "straight"),
    ("bun", P.HAIR[3], "middle"),
    ("curly", P.HAIR[4], "curls"),
    ("long", PINK, "straight"),
    ("braids", BLACK, "middle"),
    ("spacebuns", LILAC, "straight"),
    ("bun", BLONDE, "middle"),
    ("wavy", BROWN, "middle"),
    ("pixie", MINT, "side"),
    ("long", BLUE, "straight"),
    ("bob", RED, "side"),
    ("sidebraid", AUBURN, "side"),
    ("long", BLACK, "middle"),
    ("braids", BLONDE, "straight"),
    ("curlylong", PINK, "curls"),
    ("pixie", BROWN, "straight"),
    ("ponytail", PURPLE, "side"),
    ("shoulder", ORANGE, "side"),
    ("long", SILVER, "middle"),
    ("ponytail", BLACK, "straight"),
    ("twintails", TEAL, "straight"),
    ("shoulder", STRAWBERRY, "middle"),
]
COUNT = len(HAIRS)

FY = G.MAKE_CENTRE[1]


def _line(colour):
    return shade(colour, 0.55)


def _fill(ctx, colour, y_top=330, y_bottom=120):
    g = cairo.LinearGradient(-40, y_top, 40, y_bottom)
    c0, c1 = shade(colour, 1.15), shade(colour, 0.88)
    g.add_color_stop_rgb(0, *(v / 255.0 for v in c0))
    g.add_color_stop_rgb(1, *(v / 255.0 for v in c1))
    ctx.set_source(g)


def _blob(ctx, pts, colour, width=P.LINE_WIDTH, tension=0.5, ink=1.0):
    ctx.new_path()
    smooth_path(ctx, pts, tension=tension)
    _fill(ctx, colour)
    ctx.fill_preserve()
    rgb(ctx, _line(colour), ink)
    ctx.set_line_width(width)
    ctx.stroke()


def _strands(ctx, colour, lines, alpha=0.55):
    ctx.save()
    rgb(ctx, shade(colour, 0.72), alpha)
    ctx.set_line_width(0.8)
    for pts in lines:
        ctx.new_path()
        smooth_path(ctx, pts, closed=False)
        ctx.stroke()
    ctx.restore()


def _body_mask(ctx):
    """Face, neck, torso and arms, grown a little: hair behind is cut away
    there so it shows only around the girl."""
    shapes = [mirror(G.FACE), mirror(G.NECK), mirror(G.TORSO)]
    shapes += [[(s * x, y) for (x, y) in G.ARM] for s in (1, -1)]
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    for i, pts in enumerate(shapes):
        # the face keeps its own outline; cloth grows about 3 units
        ctx.set_line_width(0.6 if i == 0 else 3.6)
        ctx.new_path()
        smooth_path(ctx, pts)
        ctx.fill_preserve()
        ctx.stroke()
    ctx.restore()


def _wave(points, amp, period, phase=0.0):
    """Adds a gentle wave sideways to a list of (x, y) points."""
    out = []
    for (x, y) in points:
        s = 1 if x >= 0 else -1
        out.append((x + s * amp * math.sin(y / period * 2 * math.pi + phase), y))
    return out


def _back_outline(length, width, wave=0.0):
    right = [(0, 320), (24, 316), (35, 302), (38, 282), (39, 258), (width, 222)]
    if length < 215:
        right += [(width + 2, (222 + length) / 2), (width - 4, length + 6),
                  (width * 0.5, length - 2)]
    else:
        right += [(width - 6, length + 2)]
    right.append((0, length))
    if wave:
        right = right[:4] + _wave(right[4:-1], wave, 40) + right[-1:]
    return mirror(right)


def _draw_back(c, style, colour):
    ctx = c.ctx
    if style in ("long", "wavy", "sidebraid", "curlylong"):
        length = {"long": 104, "wavy": 112, "sidebraid": 200, "curlylong": 118}[style]
        wave = {"wavy": 3.0, "curlylong": 4.5}.get(style, 0.0)
        _blob(ctx, _back_outline(length, 48 if style != "sidebraid" else 40, wave), colour)
        _strands(ctx, colour, [[(s * 30, 240), (s * 42, 190), (s * 40, length + 20)]
                               for s in (1, -1)])
    elif style in ("shoulder",):
        _blob(ctx, _back_outline(188, 44, 1.5), colour)
    elif style == "bob":
        _blob(ctx, _back_outline(226, 40), colour)
    elif style == "curly":
        for (x, y, r) in [(-36, 250, 16), (36, 250, 16), (-30, 292, 20), (30, 292, 20),
                          (0, 316, 22), (-18, 312, 20), (18, 312, 20), (-40, 272, 16),
                          (40, 272, 16), (-28, 232, 13), (28, 232, 13)]:
            ellipse(ctx, x, y, r + 1.2, r + 1.2)
            rgb(ctx, _line(colour))
            ctx.fill()
        for (x, y, r) in [(-36, 250, 16), (36, 250, 16), (-30, 292, 20), (30, 292, 20),
                          (0, 316, 22), (-18, 312, 20), (18, 312, 20), (-40, 272, 16),
                          (40, 272, 16), (-28, 232, 13), (28, 232, 13)]:
            ellipse(ctx, x, y, r, r)
            _fill(ctx, colour)
            ctx.fill()
    elif style == "ponytail":
        _blob(ctx, [(8, 312), (30, 314), (52, 296), (56, 262), (50, 222), (46, 180),
                    (40, 176), (42, 222), (42, 262), (34, 292), (14, 300)], colour)
        _strands(ctx, colour, [[(36, 300), (50, 260), (44, 190)]])
    _body_mask(ctx)


def _cap(style, fringe):
    """Crown and fringe over the forehead, as one outline."""
    crown = [(-29, 258), (-32, 282), (-26, 304), (-12, 316), (0, 318), (12, 316),
             (26, 304), (32, 282), (29, 258)]
    if style == "pixie":
        crown = [(-28, 262), (-31, 284), (-25, 305), (-12, 315), (0, 317), (12, 315),
                 (25, 305), (31, 284), (28, 262)]
    if fringe == "straight":
        edge = [(26, 272), (18, 276), (9, 275), (0, 277), (-9, 275), (-18, 276), (-26, 272)]
    elif fringe == "side":
        edge = [(26, 268), (16, 280), (4, 288), (-8, 292), (-18, 290), (-26, 276)]
    elif fringe == "middle":
        edge = [(26, 266), (20, 282), (10, 293), (2, 298), (0, 296), (-2, 298),
                (-10, 293), (-20, 282), (-26, 266)]
    else:  # curls
        edge = [(26, 272), (20, 280), (12, 278), (5, 283), (-3, 280), (-11, 283),
                (-19, 279), (-26, 272)]
    return crown + edge


def _draw_front(c, style, fringe, colour):
    ctx = c.ctx
    line = _line(colour)
    # side locks framing the face
    if style in ("long", "wavy", "curlylong", "braids", "shoulder", "twintails",
                 "sidebraid", "ponytail", "spacebuns", "bun"):
        low = {"long": 150, "wavy": 150, "curlylong": 156, "shoulder": 200}.get(style, 238)
        for s in (1, -1):
            if style == "sidebraid" and s == 1:
                continue
            pts = [(s * 24, 290), (s * 31, 284), (s * 33, 262), (s * 35, 236)]
            if low < 230:
                pts += [(s * 44, 208), (s * 44, (208 + low) / 2), (s * 38, low)]
                pts += [(s * 34, low + 14), (s * 33, 206), (s * 28, 232)]
            else:
                pts += [(s * 31, low), (s * 27, 246)]
            pts += [(s * 26, 266), (s * 24, 280)]
            if style in ("wavy", "curlylong"):
                pts = pts[:3] + _wave(pts[3:-3], 2.5, 30) + pts[-3:]
            _blob(ctx, pts, colour)
            if low < 230:
                _strands(ctx, colour, [[(s * 32, 250), (s * 40, 210), (s * 38, low + 8)]])
    if style in ("twintails",):
        for s in (1, -1):
            _blob(ctx, [(s * 30, 292), (s * 48, 288), (s * 58, 256), (s * 58, 214),
                        (s * 52, 176), (s * 46, 168), (s * 48, 210), (s * 44, 256),
                        (s * 34, 278)], colour)
            _strands(ctx, colour, [[(s * 44, 280), (s * 52, 240), (s * 50, 182)]])
            ellipse(ctx, s * 33, 287, 5, 5)
            rgb(ctx, P.ROSE)
            ctx.fill_preserve()
            rgb(ctx, shade(P.ROSE, 0.6))
            ctx.set_line_width(0.7)
            ctx.stroke()
    if style == "braids" or style == "sidebraid":
        sides = (1, -1) if style == "braids" else (1,)
        for s in sides:
            x0, y0 = s * 30, 246
            n = 9
            for k in range(n):
                y = y0 - k * 12
                x = x0 + s * (k * 0.9)
                ellipse(ctx, x, y, 6.5 - k * 0.2, 7.5, s * 12)
                _fill(ctx, colour)
                ctx.fill_preserve()
                rgb(ctx, line)
                ctx.set_line_width(0.8)
                ctx.stroke()
            y = y0 - n * 12
            ellipse(ctx, x0 + s * n * 0.9, y + 5, 4, 2.5)
            rgb(ctx, P.ROSE)
            ctx.fill()
            _blob(ctx, [(x0 + s * n * 0.9 - 4, y + 3), (x0 + s * n * 0.9 + 4, y + 3),
                        (x0 + s * n * 0.9 + 3, y - 8), (x0 + s * n * 0.9 - 3, y - 8)], colour)
    if style == "bun":
        _blob(ctx, [(p[0], p[1]) for p in _circle(0, 324, 14)], colour)
        _strands(ctx, colour, [[(-8, 328), (0, 334), (8, 328)], [(-8, 318), (0, 322), (8, 318)]])
    if style == "spacebuns":
        for s in (1, -1):
            _blob(ctx, _circle(s * 22, 314, 12), colour)
            _strands(ctx, colour, [[(s * 16, 318), (s * 22, 322), (s * 28, 318)]])
    if style == "ponytail":
        ellipse(ctx, 26, 308, 5, 4)
        rgb(ctx, P.LEMON if colour != BLONDE else P.ROSE)
        ctx.fill()
    if style == "pixie":  # short tufts over the ears and at the nape
        for s in (1, -1):
            _blob(ctx, [(s * 24, 292), (s * 33, 280), (s * 34, 262), (s * 31, 250),
                        (s * 29, 258), (s * 27, 250), (s * 25, 262), (s * 24, 276)], colour)
    # crown and fringe; inside a curly mass the crown needs no outline of its own
    _blob(ctx, _cap(style, fringe), colour, ink=0.25 if style == "curly" else 1.0)
    if fringe == "curls":
        for x in (-20, -10, 0, 10, 20):
            ellipse(ctx, x, 280, 6, 5)
            _fill(ctx, colour)
            ctx.fill_preserve()
            rgb(ctx, line)
            ctx.set_line_width(0.7)
            ctx.stroke()
    lines = {"straight": [[(s, 314), (s * 1.1, 280)] for s in (-16, -6, 6, 16)],
             "side": [[(-6, 314), (8, 298), (14, 284)], [(-16, 310), (-4, 296), (2, 289)],
                      [(6, 316), (18, 300), (22, 280)]],
             "middle": [[(0, 317), (-10, 304), (-20, 284)], [(0, 317), (10, 304), (20, 284)]],
             "curls": []}[fringe]
    _strands(ctx, colour, lines)
    # shine on the crown
    ctx.save()
    rgb(ctx, P.WHITE, 0.35)
    ctx.set_line_width(2.2)
    ctx.new_path()
    ctx.arc_negative(0, 288, 24, math.radians(150), math.radians(110))
    ctx.stroke()
    ctx.restore()


def _circle(cx, cy, r, n=10):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n))
            for i in range(n)]


def picture(index):
    style, colour, fringe = HAIRS[index]
    c = Canvas(G.BOXES["hair"])
    _draw_back(c, style, colour)
    _draw_front(c, style, fringe, colour)
    return c.image()
