"""Garment shapes cut to the dress-up girl's body, and fabric patterns.

Shapes are closed outlines in armature units built from the body edges of
geometry.py, pushed out a little so the cloth covers the skin under it.
"""
import math

from . import geometry as G
from . import palette as P
from .canvas import draw_union, ellipse, hgradient, mirror, rgb, shade, smooth_path


def path_of(points, closed=True):
    def build(ctx):
        smooth_path(ctx, points, closed=closed)
    return build


def side(points, s):
    return [(s * x, y) for (x, y) in points]


# ------------------------------------------------------------ upper body

def bodice(neck="round", hem_y=120.0, grow=2.5, hem_flare=0.0, top_y=None):
    """Right half of a bodice from the neckline down to hem_y, mirrored.

    neck: "round", "v", "square", "boat", "strap" (straight top at top_y
    held by straps), "high" (up to the chin).
    """
    t = G.TORSO
    pts = []
    if neck == "strap":
        ty = top_y if top_y is not None else 196.0
        pts += [(0, ty - 4), (14, ty), (G.edge_x(t, ty) + grow, ty)]
    else:
        dip = {"round": 208, "v": 182, "square": 196, "boat": 214, "high": 226}[neck]
        neck_w = {"round": 12, "v": 13, "square": 14, "boat": 22, "high": 9}[neck]
        if neck == "v":
            pts += [(0, dip), (neck_w * 0.7, 206), (neck_w, 219)]
        elif neck == "square":
            pts += [(0, dip), (neck_w, dip + 1), (neck_w + 1, 218)]
        elif neck == "high":
            pts += [(0, dip + 2), (neck_w, dip + 1), (neck_w + 1, 219)]
        else:
            pts += [(0, dip), (neck_w * 0.75, dip + 3), (neck_w, 218 if neck == "round" else 217)]
        pts += [(26, 219 + grow * 0.4), (38, 214 + grow * 0.6), (46 + grow * 0.6, 205),
                (44 + grow, 190)]
    for y in (177, 163, 146, 130, 110, 92, 76, 58):
        if y <= hem_y:
            break
        if neck == "strap" and y >= (top_y or 196.0):
            continue
        pts.append((G.edge_x(t[1:], y) + grow, y))
    hx = G.edge_x(t[1:], hem_y) + grow + hem_flare
    pts += [(hx, hem_y), (0, hem_y - 1.5)]
    return mirror(pts)


def sleeve(y_cut, grow=2.5, puff=0.0, s=1):
    """One sleeve from the shoulder down to y_cut; puff widens it."""
    outer = G.cut_edge(G.ARM_OUTER, y_cut, grow, 1)
    # the shoulder seam sits above the skin too, not only beside it
    outer = [(x, y + grow if y > 200 else y) for (x, y) in outer]
    inner = G.cut_edge(G.ARM_INNER, y_cut, grow, -1)
    if puff:  # bulge outwards most halfway down the sleeve
        top, span = outer[0][1], max(1.0, outer[0][1] - y_cut)
        outer = [(x + puff * math.sin(math.pi * max(0.0, min(1.0, (top - y) / span))), y)
                 for (x, y) in outer]
    pts = outer + list(reversed(inner)) + [(30, 200)]
    return side(pts, s)


# ------------------------------------------------------------ lower body

def skirt(waist_y=128.0, hem_y=20.0, hem_w=60.0, waist_w=None, curve=0.5):
    """A-line skirt from the waist to hem_y, hem half-width hem_w."""
    ww = waist_w if waist_w is not None else G.edge_x(G.TORSO[1:], waist_y) + 2.5
    hip_y = min(waist_y - 20, 90)
    hip_w = max(G.edge_x(G.TORSO[1:], hip_y) + 3, ww + (hem_w - ww) * 0.35)
    mid_y = (hip_y + hem_y) / 2
    mid_w = hip_w + (hem_w - hip_w) * curve
    pts = [(0, waist_y + 1), (ww, waist_y), (hip_w, hip_y)]
    if curve > 0.7 and hem_y < -100:
        # a bell: narrow past the hands, then flaring to the floor
        pts += [(hip_w + 6, 40), (hip_w + (hem_w - hip_w) * 0.55, (40 + hem_y) / 2)]
    elif hem_y < hip_y - 20:
        pts.append((mid_w, mid_y))
    pts += [(hem_w, hem_y), (hem_w * 0.5, hem_y - 2.5), (0, hem_y - 1.5)]
    return mirror(pts)


def pants(waist_y=128.0, cut_y=-215.0, grow=3.0, flare=0.0):
    """Trousers or shorts: both legs from the waist down to cut_y."""
    ww = G.edge_x(G.TORSO[1:], waist_y) + grow
    outer = [(ww, waist_y)]
    for y in (110, 92, 76):
        if y > cut_y:
            outer.append((G.edge_x(G.TORSO[1:], y) + grow, y))
    outer += [(x + grow, y) for (x, y) in G.cut_edge(G.LEG_OUTER, cut_y)]
    outer[-1] = (outer[-1][0] + flare, cut_y)
    if cut_y > 0:  # shorts: the two leg openings meet under the crotch
        inner = [(0.0, 44.0), (2.0, cut_y + 1)]
    else:
        inner = [(x - grow * 0.6, y) for (x, y) in G.cut_edge(G.LEG_INNER, cut_y)]
        inner[-1] = (inner[-1][0] - flare * 0.5, cut_y)
        inner[0] = (0.0, max(inner[0][1] - 2, cut_y + 4))
    pts = [(0, waist_y + 1)] + outer + list(reversed(inner))
    left = [(-x, y) for (x, y) in reversed(pts[1:]) if x > 0.01]
    return pts + left


# ------------------------------------------------------------ patterns

def pattern(ctx, kind, colour, box, seed=0):
    """Fills the current clip with a print: dots, stripes, hearts, stars,
    checks, flowers or none."""
    if not kind:
        return
    x0, y0, x1, y1 = box
    accent = colour
    ctx.save()
    rgb(ctx, accent)
    if kind == "dots":
        step = 9
        for j, y in enumerate(range(int(y0), int(y1) + step, step)):
            for x in range(int(x0) - step, int(x1) + step, step):
                ellipse(ctx, x + (step / 2 if j % 2 else 0), y, 1.8, 1.8)
                ctx.fill()
    elif kind == "stripes":
        ctx.set_line_width(3.0)
        for y in range(int(y0), int(y1) + 8, 8):
            ctx.move_to(x0 - 5, y)
            ctx.line_to(x1 + 5, y)
            ctx.stroke()
    elif kind == "vstripes":
        ctx.set_line_width(2.6)
        for x in range(int(x0), int(x1) + 8, 8):
            ctx.move_to(x, y0 - 5)
            ctx.line_to(x, y1 + 5)
            ctx.stroke()
    elif kind == "checks":
        ctx.set_line_width(2.2)
        for v in range(int(x0), int(x1) + 10, 10):
            ctx.move_to(v, y0 - 5)
            ctx.line_to(v, y1 + 5)
            ctx.stroke()
        for v in range(int(y0), int(y1) + 10, 10):
            ctx.move_to(x0 - 5, v)
            ctx.line_to(x1 + 5, v)
            ctx.stroke()
    elif kind in ("hearts", "stars", "flowers"):
        step = 14
        for j, y in enumerate(range(int(y0), int(y1) + step, step)):
            for x in range(int(x0) - step, int(x1) + step, step):
                cx = x + (step / 2 if j % 2 else 0)
                if kind == "hearts":
                    heart(ctx, cx, y, 3.2)
                elif kind == "stars":
                    star(ctx, cx, y, 3.6)
                else:
                    flower(ctx, cx, y, 3.2, accent)
                    rgb(ctx, accent)
                ctx.fill()
    ctx.restore()


def heart(ctx, cx, cy, r):
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx - r * 1.6, cy + r * 0.2, cx - r * 0.8, cy + r * 1.4, cx, cy + r * 0.6)
    ctx.curve_to(cx + r * 0.8, cy + r * 1.4, cx + r * 1.6, cy + r * 0.2, cx, cy - r)
    ctx.close_path()


def star(ctx, cx, cy, r, points=5, inner=0.45):
    for i in range(points * 2):
        a = math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def flower(ctx, cx, cy, r, colour):
    for i in range(5):
        a = i * 2 * math.pi / 5
        ellipse(ctx, cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a), r * 0.55, r * 0.55)
    rgb(ctx, colour)
    ctx.fill()
    ellipse(ctx, cx, cy, r * 0.4, r * 0.4)
    rgb(ctx, P.LEMON)


def cloth(ctx, shapes, colour, print_kind=None, print_colour=None, line=None,
          box=(-130, -270, 130, 400)):
    """Draws garment pieces as one outlined piece of cloth with a print."""
    line = line or shade(colour, 0.55)
    draw_union(ctx, shapes, hgradient(colour, box[0] * 0.6, box[2] * 0.6, 1.1, 0.86),
               line, P.LINE_WIDTH)
    if print_kind:
        # one piece at a time: mirrored pieces wind the other way, and one
        # combined clip path would cancel where they overlap
        for s in shapes:
            ctx.save()
            ctx.new_path()
            s(ctx)
            ctx.clip()
            pattern(ctx, print_kind, print_colour or shade(colour, 1.5), box)
            ctx.restore()


def fold_lines(ctx, colour, lines, width=0.8, alpha=0.7):
    """Soft fold or seam lines: lines is a list of point lists."""
    ctx.save()
    rgb(ctx, shade(colour, 0.7), alpha)
    ctx.set_line_width(width)
    for pts in lines:
        ctx.new_path()
        smooth_path(ctx, pts, closed=False)
        ctx.stroke()
    ctx.restore()


def bow(ctx, cx, cy, r, colour):
    line = shade(colour, 0.55)
    for s in (1, -1):
        ctx.new_path()
        ctx.move_to(cx, cy)
        ctx.curve_to(cx + s * r * 1.4, cy + r * 1.2, cx + s * r * 1.6, cy - r * 1.0, cx, cy)
        ctx.close_path()
        rgb(ctx, colour)
        ctx.fill_preserve()
        rgb(ctx, line)
        ctx.set_line_width(0.7)
        ctx.stroke()
    ellipse(ctx, cx, cy, r * 0.35, r * 0.4)
    rgb(ctx, shade(colour, 0.85))
    ctx.fill_preserve()
    rgb(ctx, line)
    ctx.stroke()


def buttons(ctx, x, ys, r, colour):
    for y in ys:
        ellipse(ctx, x, y, r, r)
        rgb(ctx, colour)
        ctx.fill_preserve()
        rgb(ctx, shade(colour, 0.6))
        ctx.set_line_width(0.5)
        ctx.stroke()
