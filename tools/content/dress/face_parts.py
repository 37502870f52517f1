"""The dress-up girl's moving face parts: her irises, shut or smiling
eyelids and an open smile, each on a bone of its own under the makeup bone
"make", so a blink or a smile never hides the makeup.

The pictures are the close-up's face parts (tools/content/face_parts.py)
drawn at the dress-up face's scale over the dress-up girl's skin:

    content/dress/face/model_<n>/lids.png, happy_lids.png, smile.png

The irises are the makeup scene's eye pictures ("content/makeup/eye/<k>.png")
shown on the bone "eye" at the face's scale; the scene shows the colour the
girl left the makeup scene with.
"""
import math

import cairo

import face_parts as FP
import faces as F
import style as S

from . import geometry as G
from . import palette as P
from .canvas import shade

SCALE = G.CLOSEUP_SCALE


def part_path(model_id, part):
    return "content/dress/face/model_%d/%s.png" % (model_id, part)


def _skin(model):
    """The dress-up head's skin: light in the middle, darker to the sides,
    as body.draw_head fills it (its x range in close-up pixels)."""
    colour = P.SKIN[model]

    def paint(ctx):
        reach = 30.0 / SCALE
        g = cairo.LinearGradient(-reach, 0, reach, 0)
        for stop, amount in ((0.0, 0.92), (0.45, 1.06), (1.0, 0.92)):
            g.add_color_stop_rgb(stop, *(v / 255.0 for v in shade(colour, amount)))
        ctx.set_source(g)
        ctx.paint()
    return paint


def _centre(box):
    left, top, w, h = box
    return (left + w / 2.0, top + h / 2.0)


def _picture(box, draw, m, *args):
    left, top, w, h = box
    pw, ph = int(math.ceil(w * SCALE)) + 2, int(math.ceil(h * SCALE)) + 2
    surf, ctx = S.new_canvas(pw, ph)
    cx, cy = _centre(box)
    ctx.translate(pw / 2.0, ph / 2.0)
    ctx.scale(SCALE, SCALE)
    ctx.translate(-cx, -cy)
    draw(ctx, F.MODELS[m - 1], *args, skin=_skin(m))
    return surf


def bone_offset(box):
    """Where a part's bone sits from the "make" bone, in armature units (y up)."""
    cx, cy = _centre(box)
    return (cx * SCALE, -cy * SCALE)


def pictures(model_id):
    return {
        "lids": _picture(FP.LIDS_BOX, FP.draw_lids, model_id, False),
        "happy_lids": _picture(FP.LIDS_BOX, FP.draw_lids, model_id, True),
        "smile": _picture(FP.SMILE_BOX, FP.draw_smile, model_id),
    }
