"""Where the makeup face's pictures sit, in face space (centre C, y down).

The makeup armature's origin is C; the five painted category bones all sit
at C with 400 x 412 pictures centred on it, so their canvases line up with
one another and with the face.
"""

import face_parts as FP
import faces as F

# (left, top, width, height) picture boxes; each bone sits at the box centre
# unless a pivot is given in PIVOTS.
BOXES = {
    "model": (-290, -250, 580, 820),          # face, neck and shoulders
    "hair_makeup": (-330, -420, 660, 820),    # hair (behind and fringe)
    "eye": (-120, -65, 240, 110),             # both irises and lash lines
    "earring": (-210, 30, 420, 110),          # a pair, hanging from the lobes
    "necklace": (-120, 200, 240, 100),
    "lids": FP.LIDS_BOX,                      # shut or smiling eyes, hidden until she reacts
    "smile": FP.SMILE_BOX,
}
for _name in ("eye_shadow", "eyeliner", "eyelash", "blusher", "lipstick"):
    BOXES[_name] = (-F.CANVAS_W / 2.0, -F.CANVAS_H / 2.0, F.CANVAS_W, F.CANVAS_H)

PIVOTS = {"model": (0.0, 0.0), "hair_makeup": (0.0, 0.0)}

PAINTED = ["eye_shadow", "eyeliner", "eyelash", "blusher", "lipstick"]
COUNTS = {"eye": 7, "eye_shadow": 20, "eyeliner": 6, "eyelash": 34, "blusher": 14, "lipstick": 17}
# Earrings and necklaces: picture 0 is "none", pictures 1..N the items;
# icon i shows picture i + 1 (grid index 0 is the refresh icon).
ITEM_COUNT = 6

# The moving face parts lie over the eyes and lips but under every painted
# category, so a blink or a smile never hides paint.
Z_ORDER = ["model", "hair_makeup", "eye", "lids", "smile", "eye_shadow", "eyeliner", "eyelash", "blusher",
           "lipstick", "earring", "necklace", "spa_makeup"]

ICON = 100


def centre(name):
    if name in PIVOTS:
        return PIVOTS[name]
    left, top, w, h = BOXES[name]
    return (left + w / 2.0, top + h / 2.0)


def origin_in_picture(name):
    """Pixel position of C inside the bone's picture."""
    left, top, _, _ = BOXES[name]
    return (-left, -top)
