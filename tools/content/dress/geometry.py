"""Where the dress-up girl's body parts are, in armature units (y up).

Drawing space: x to the right, y up, one unit = one design unit = one
pixel. The girl stands from about y = -258 (soles) to y = 302 (crown);
hair and hats reach higher. The armature, placed at the centre of the
640 x 960 design box, shows this space moved by STAND_OFFSET. Every
item picture of a category is drawn into that category's box, and the
category's bone sits at the box centre, so swapping pictures never moves
an item off the body.
"""
from .canvas import Box

# Centre of the face and of the "make" bone. The makeup scene composes
# its 400 x 412 face canvases at scale 0.153 into a 61 x 63 picture
# centred here, so the face features below follow the close-up's layout
# scaled by 0.153 (see faces.py).
MAKE_CENTRE = (0.0, 262.0)
MAKE_SIZE = (61, 63)
CLOSEUP_SCALE = 0.153
# The earrings and the necklace worn in the makeup scene arrive the same
# way, composed at the same scale into one picture centred on the face:
# 420 x 600 close-up pixels, wide enough for both earrings and tall enough
# for a pendant under the chin.
JEWELLERY_SIZE = (65, 92)

# Right-half outlines; the left half is the mirror image (canvas.mirror).
# Above the widest line: the skull under the hair; below it: the close-up's
# face oval (faces.FACE_POINTS) scaled by 0.153 around the "make" bone.
FACE = [(0, 302), (14, 299), (23, 290), (27, 277), (27.5, 268.1),
        (26.9, 255.9), (24.2, 245.2), (18.1, 236.8), (9.5, 232), (0, 230.8)]
NECK = [(0, 244), (8, 244), (8.5, 226), (11, 216), (0, 214)]
TORSO = [(0, 222), (10, 223), (24, 219), (38, 214), (46, 205), (44, 190),
         (35, 177), (34, 163), (29, 146), (24, 130), (27, 110), (34, 92),
         (38, 76), (36, 58), (22, 46), (0, 40)]
# One arm from shoulder to wrist: outer and inner edge, both downwards.
ARM_OUTER = [(32, 216), (43, 212.5), (51, 203), (54, 182), (55, 160),
             (56, 132), (59, 96), (62, 60)]
ARM_INNER = [(38, 184), (43, 160), (47, 132), (52, 95), (55, 58)]
ARM = ARM_OUTER + list(reversed(ARM_INNER))
HAND_CENTRE = (59.5, 45.0)
HAND_RADII = (6.5, 12.0)
LEG_OUTER = [(38, 74), (37.5, 40), (34, 0), (30, -40), (26.5, -70), (27, -95),
             (27.5, -118), (23.5, -165), (17, -214), (16, -224)]
LEG_INNER = [(1, 42), (2.5, 10), (5.5, -30), (9, -70), (9.5, -95), (9, -118),
             (8.5, -165), (8, -214), (8, -224)]
LEG = LEG_OUTER + list(reversed(LEG_INNER))
FOOT = [(8, -218), (17, -218), (22, -234), (24, -247), (17, -253),
        (8, -251), (5.5, -238)]

WAIST_Y = 130.0
HIP_Y = 76.0
KNEE_Y = -70.0
ANKLE_Y = -222.0
SOLE_Y = -252.0
SHOULDER = (46.0, 205.0)

# Boxes (x0, y0, x1, y1) of every bone's pictures.
BOXES = {
    "model": Box(-80, -262, 80, 312),
    "make": Box(-30.5, 230.5, 30.5, 293.5),
    "hair": Box(-100, 40, 100, 336),
    "top": Box(-84, 30, 84, 250),
    "buttom": Box(-74, -262, 74, 146),
    "dress1": Box(-84, 118, 84, 250),
    "dress2": Box(-120, -262, 120, 142),
    "shoes": Box(-44, -262, 44, -40),
    "glove": Box(-78, 14, 78, 146),
    "headwear": Box(-80, 250, 80, 390),
    "jewellery": Box(-32.5, 216.0, 32.5, 308.0),
    "bag": Box(-64, -80, 128, 224),
}


# Where this drawing space sits in the armature: the whole girl is moved
# down so that she stands on the rug of the dress-up background (her soles
# at about 850 units from the top of the design box) with the clothes rail
# above her head. Pictures never see this; only the bone positions do.
STAND_OFFSET = (0.0, -110.0)


def bone_position(name):
    """Armature position of a bone: its box centre, moved by STAND_OFFSET."""
    cx, cy = BOXES[name].centre
    return (cx + STAND_OFFSET[0], cy + STAND_OFFSET[1])


def edge_x(edge, y):
    """x of a downward edge (list of (x, y), y decreasing) at height y."""
    if y >= edge[0][1]:
        return edge[0][0]
    for (x0, y0), (x1, y1) in zip(edge, edge[1:]):
        if y1 <= y <= y0:
            t = (y0 - y) / (y0 - y1) if y0 != y1 else 0.0
            return x0 + (x1 - x0) * t
    return edge[-1][0]


def cut_edge(edge, y_cut, grow=0.0, sign=1.0):
    """The part of an edge above y_cut, pushed sideways by grow (sign +1 out)."""
    pts = [(x + sign * grow, y) for (x, y) in edge if y > y_cut]
    pts.append((edge_x(edge, y_cut) + sign * grow, y_cut))
    return pts
