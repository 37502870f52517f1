"""The dress-up girl's body picture ("model" bone): skin, face, underwear.

One picture per model (content/dress/model_N.png); they differ in skin
tone, eye colour and lip tone. The face is laid out like the makeup
close-up scaled down, so the composed makeup on the "make" bone lands on
the eyes, cheeks and lips drawn here.
"""
import math

from . import geometry as G
from . import palette as P
from .canvas import (Canvas, draw_union, ellipse, hgradient, mirror, rgb,
                     shade, smooth_path)
from .face_layout import FACE_POINTS


def _poly(points, closed=True):
    def build(ctx):
        smooth_path(ctx, points, closed=closed)
    return build


def _mirror_x(points):
    return [(-x, y) for (x, y) in points]


def body_shapes():
    """The pieces of the bare body, for union drawing."""
    shapes = [_poly(mirror(G.TORSO)), _poly(mirror(G.NECK))]
    for side in (1, -1):
        arm = [(side * x, y) for (x, y) in G.ARM]
        leg = [(side * x, y) for (x, y) in G.LEG]
        foot = [(side * x, y) for (x, y) in G.FOOT]
        shapes += [_poly(arm), _poly(leg), _poly(foot)]
        hx, hy = G.HAND_CENTRE
        rx, ry = G.HAND_RADII
        shapes.append(lambda ctx, s=side: ellipse(ctx, s * hx, hy, rx, ry, s * 6))
    return shapes


def head_shapes():
    shapes = [_poly(mirror(G.FACE))]
    for side in (1, -1):
        shapes.append(lambda ctx, s=side: ellipse(ctx, s * 26.6, 260.5, 3.6, 5.5))
    return shapes


def draw_body(ctx, model):
    skin = P.SKIN[model]
    out = shade(skin, 0.55)
    draw_union(ctx, body_shapes(), hgradient(skin, -60, 60, 1.06, 0.9), out, P.LINE_WIDTH)
    # knees, collar bones and fingers: thin shading lines
    ctx.save()
    rgb(ctx, shade(skin, 0.75), 0.8)
    ctx.set_line_width(0.8)
    for side in (1, -1):
        ctx.new_path()
        ctx.arc(side * 17, G.KNEE_Y, 4, math.radians(200), math.radians(340))
        ctx.stroke()
        ctx.move_to(side * 5, 214)
        ctx.curve_to(side * 12, 212, side * 18, 212, side * 24, 214)
        ctx.stroke()
        hx, hy = G.HAND_CENTRE
        for k in (-2.0, 0.5, 3.0):
            ctx.move_to(side * (hx + k), hy - 4)
            ctx.line_to(side * (hx + k * 0.9), hy - 10)
            ctx.stroke()
    ctx.restore()
    _draw_underwear(ctx)


def _draw_underwear(ctx):
    """A plain camisole and shorts so the girl is never bare."""
    cream, trim = P.CREAM, shade(P.CREAM, 0.9)
    # its top stays below the top edge of strapped garments (y = 194)
    cami = [(0, 187), (9, 188), (20, 186), (30, 178), (34, 163), (29, 146),
            (24, 130), (25.5, 118), (0, 116)]
    shorts = [(0, 124), (25, 124), (29, 108), (35, 90), (38, 72), (38, 60),
              (34, 52), (6, 50), (0, 54)]
    line = shade(cream, 0.6)
    draw_union(ctx, [_poly(mirror(shorts))], hgradient(cream, -40, 40), line, 0.9)
    draw_union(ctx, [_poly(mirror(cami))], hgradient(cream, -40, 40), line, 0.9)
    ctx.save()
    rgb(ctx, trim)
    ctx.set_line_width(1.6)
    for side in (1, -1):  # straps
        ctx.move_to(side * 13, 187)
        ctx.line_to(side * 15, 216)
        ctx.stroke()
    ctx.move_to(-21, 186)
    ctx.curve_to(-10, 182, 10, 182, 21, 186)
    ctx.stroke()
    ellipse(ctx, 0, 184, 2.0, 1.6)
    ctx.fill()
    ctx.restore()


def draw_head(ctx, model):
    skin = P.SKIN[model]
    out = shade(skin, 0.55)
    draw_union(ctx, head_shapes(), hgradient(skin, -30, 30, 1.06, 0.92), out, P.LINE_WIDTH)
    draw_face(ctx, model)


def draw_face(ctx, model):
    """Eyes, brows, nose and lips at the close-up's positions scaled down."""
    f = FACE_POINTS
    skin = P.SKIN[model]
    eye_col = P.EYES[model]
    for side in (1, -1):
        ex, ey = f["eye"][0] * side, f["eye"][1]
        erx, ery = f["eye_radii"]
        # white of the eye; the iris is clipped to it
        ctx.save()
        ellipse(ctx, ex, ey, erx, ery)
        rgb(ctx, P.WHITE)
        ctx.fill_preserve()
        ctx.clip()
        # iris, pupil, highlight
        ix, iy = f["iris"][0] * side, f["iris"][1]
        ir, pr = f["iris_radii"]
        ellipse(ctx, ix, iy, ir, ir * 1.05)
        rgb(ctx, eye_col)
        ctx.fill()
        ellipse(ctx, ix, iy, pr, pr * 1.05)
        rgb(ctx, (40, 30, 40))
        ctx.fill()
        ellipse(ctx, ix - side * 1.1, iy + 1.3, 0.95, 0.95)
        rgb(ctx, P.WHITE)
        ctx.fill()
        ctx.restore()
        ellipse(ctx, ex, ey, erx, ery)
        rgb(ctx, shade(skin, 0.6))
        ctx.set_line_width(0.5)
        ctx.stroke()
        # upper lid line
        ctx.set_line_width(1.1)
        rgb(ctx, (60, 40, 50))
        ctx.new_path()
        ctx.move_to(ex - side * erx * 1.05, ey - 0.2)
        ctx.curve_to(ex - side * erx * 0.6, ey + ery * 1.25, ex + side * erx * 0.6,
                     ey + ery * 1.25, ex + side * erx * 1.15, ey + ery * 0.35)
        ctx.stroke()
        # brow
        bx, by = f["brow"][0] * side, f["brow"][1]
        ctx.set_line_width(1.0)
        rgb(ctx, shade(P.HAIR[model], 0.7))
        ctx.move_to(bx - side * 4.5, by - 0.6)
        ctx.curve_to(bx - side * 2, by + 1.2, bx + side * 2, by + 1.2, bx + side * 4.5, by - 0.2)
        ctx.stroke()
        # a faint natural cheek
        cx, cy = f["cheek"][0] * side, f["cheek"][1]
        ellipse(ctx, cx, cy, 4.0, 2.4)
        rgb(ctx, (255, 150, 150), 0.18)
        ctx.fill()
    # nose
    nx, ny = f["nose"]
    ctx.set_line_width(0.8)
    rgb(ctx, shade(skin, 0.7))
    ctx.move_to(nx - 1.2, ny - 0.6)
    ctx.curve_to(nx - 0.3, ny - 1.4, nx + 0.3, ny - 1.4, nx + 1.2, ny - 0.6)
    ctx.stroke()
    # lips: a small closed smile in the model's natural lip tone
    mx, my = f["mouth"]
    mw, mh = f["mouth_radii"]
    lips = P.LIPS[model]
    ctx.new_path()
    ctx.move_to(mx - mw, my + 0.3)
    ctx.curve_to(mx - mw * 0.5, my + mh * 1.1, mx - 0.6, my + mh * 0.9, mx, my + mh * 0.55)
    ctx.curve_to(mx + 0.6, my + mh * 0.9, mx + mw * 0.5, my + mh * 1.1, mx + mw, my + 0.3)
    ctx.curve_to(mx + mw * 0.5, my - mh * 1.2, mx - mw * 0.5, my - mh * 1.2, mx - mw, my + 0.3)
    ctx.close_path()
    rgb(ctx, lips)
    ctx.fill_preserve()
    rgb(ctx, shade(lips, 0.7))
    ctx.set_line_width(0.5)
    ctx.stroke()
    ctx.move_to(mx - mw * 0.9, my + 0.3)
    ctx.curve_to(mx - mw * 0.3, my - 0.3, mx + mw * 0.3, my - 0.3, mx + mw * 0.9, my + 0.3)
    ctx.stroke()


def body_picture(model):
    c = Canvas(G.BOXES["model"])
    draw_body(c.ctx, model)
    draw_head(c.ctx, model)
    return c.image()
