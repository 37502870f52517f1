"""Where the treatment overlays sit on the spa close-up.

Each overlay bone shows one picture centred on the bone (the painting
canvases that replace those displays hang centred on the bone too), so a
bone's position is the centre of its picture box. Boxes are in face space
(centre C, y down, see faces.py): (centre x, centre y, width, height).
"""

# Whole-face canvases: dirt + cleansing lather, tired skin + face mask,
# and the finishing powder.
FACE_BOX = (0.0, 4.0, 380, 420)

OVERLAYS = {
    "retina": (0.0, -10.0, 224, 92),        # red veins in the eye whites
    "hubble_bubble": FACE_BOX,              # dirt smudges / cleansing lather
    "mask_1": (0.0, 58.0, 110, 284),        # blackheads on the nose and chin
    "needle_1": (-118.0, 92.0, 120, 110),   # pimples on the left cheek
    "needle_2": (88.0, 122.0, 180, 170),    # red spots, right cheek and chin
    "clamp": (0.0, -72.0, 250, 70),         # stray eyebrow hairs
    "mask_2": FACE_BOX,                     # tired skin / green face mask
    "powder": FACE_BOX,                     # finishing powder glow
}

# The bones that get a pre-filled canvas, in the scene's order.
ERASE_BONES = ["hubble_bubble", "mask_2", "mask_1", "retina", "needle_1", "needle_2", "clamp"]
# Brush tools paint on these bones ("content/spa/%s_brush.png").
BRUSH_BONES = ["hubble_bubble", "mask_2", "powder"]

# Drawing order of the close-up's bones.
# The irises ("eye") and the moving face parts ("lids", "smile") lie on the
# face under every treatment canvas, so a blink or a smile hides no paint.
Z_ORDER = ["hair_back", "body", "face", "eye", "lids", "smile", "retina", "mask_1", "needle_1", "needle_2",
           "clamp", "hubble_bubble", "mask_2", "powder", "hair"]


def box_origin(bone):
    """Pixel position of C inside the bone's picture."""
    cx, cy, w, h = OVERLAYS[bone]
    return (w / 2.0 - cx, h / 2.0 - cy)
