"""Face feature positions of the dress-up girl, in armature units.

The makeup arrives as the close-up's 400 x 412 face canvas scaled by 0.153
and centred on the "make" bone; a feature that lies (dx, dy) pixels from
the close-up canvas centre (y down) therefore lands at
(dx * 0.153, -dy * 0.153) from the bone here.
"""
from . import geometry as G

S = G.CLOSEUP_SCALE
MX, MY = G.MAKE_CENTRE

# Close-up offsets from the canvas centre, in close-up pixels, y down.
CLOSEUP = {
    "eye": (72.0, -10.0),
    "eye_radii": (34.0, 40.0),
    "brow": (74.0, -70.0),
    "cheek": (100.0, 60.0),
    "nose": (0.0, 55.0),
    "mouth": (0.0, 120.0),
    "mouth_radii": (40.0, 16.0),
}


def _to_dress(name, v):
    if name.endswith("_radii"):
        return (v[0] * S, v[1] * S)
    return (MX + v[0] * S, MY - v[1] * S)


FACE_POINTS = {k: _to_dress(k, v) for k, v in CLOSEUP.items()}
