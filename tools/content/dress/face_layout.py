"""Face feature positions of the dress-up girl, in armature units.

The makeup arrives as the close-up's 400 x 412 face canvas scaled by 0.153
and centred on the "make" bone; a feature that lies (dx, dy) pixels from
the close-up canvas centre (y down) therefore lands at
(dx * 0.153, -dy * 0.153) from the bone here.
"""
from . import geometry as G

S = G.CLOSEUP_SCALE
MX, MY = G.MAKE_CENTRE

# Close-up offsets from the canvas centre, in close-up pixels, y down; the
# same numbers as the face geometry at the top of faces.py (read from there
# when it is importable, so the two faces cannot drift apart).
CLOSEUP = {
    "eye": (72.0, -10.0),
    "eye_radii": (34.0, 40.0),
    "iris": (72.0, -6.0),
    "iris_radii": (27.0, 13.0),   # iris radius, pupil radius
    "brow": (74.0, -70.0),
    "cheek": (100.0, 60.0),
    "nose": (0.0, 55.0),
    "mouth": (0.0, 120.0),
    "mouth_radii": (40.0, 16.0),
}


try:
    import faces as _F
    CLOSEUP.update({
        "eye": (_F.EYE_DX, _F.EYE_Y), "eye_radii": (_F.EYE_RX, _F.EYE_RY),
        "iris": (_F.EYE_DX, _F.IRIS_Y), "iris_radii": (_F.IRIS_R, _F.PUPIL_R),
        "brow": (_F.BROW_DX, _F.BROW_Y), "cheek": (_F.CHEEK_DX, _F.CHEEK_Y),
        "nose": _F.NOSE, "mouth": _F.MOUTH, "mouth_radii": (_F.LIP_RX, _F.LIP_RY),
    })
except (ImportError, AttributeError):
    pass


def _to_dress(name, v):
    if name.endswith("_radii"):
        return (v[0] * S, v[1] * S)
    return (MX + v[0] * S, MY - v[1] * S)


FACE_POINTS = {k: _to_dress(k, v) for k, v in CLOSEUP.items()}
