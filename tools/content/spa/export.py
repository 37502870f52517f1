"""The four spa armature exports and the spa tool table.

Armature "ZEVA204_SPA_<n>" (n = 1..4): the girl's close-up with its origin at
the face centre C (the scene places it at (320, 480)), one bone per close-up
part, one bone per treatment overlay (every bone the tool table names exists
in all four), and the animation "hair" that the hair dryer plays.
"""

import json
from xml.sax.saxutils import escape

import face_parts as FP
import faces as F

from . import layout as L
from . import tools as T
from .overlays import brush_path, erase_path

# Bone position (face space, y down) and picture box of each close-up part.
PART_PIVOTS = {
    "hair_back": (0.0, -200.0),   # the hair swings about the crown
    "hair": (0.0, -200.0),
    "body": (0.0, 120.0),
    "face": (0.0, 0.0),
}


def _anchor(box, pivot):
    """Display anchor (y up) that puts the picture box where it belongs."""
    left, top, w, h = box
    px, py = pivot
    return [round((px - left) / w, 6), round((top + h - py) / h, 6)]


def _bone(name, parent, pos, z, displays, index=0):
    return {"name": name, "parent": parent, "position": [pos[0], -pos[1]],
            "rotation": 0, "scale": [1, 1], "z": z,
            "displays": displays, "displayIndex": index if displays else -1}


def armature(model_id):
    z = {name: i for i, name in enumerate(L.Z_ORDER)}
    bones = [_bone("head", "", (0.0, 0.0), -1, [])]
    for part in ("body", "hair_back", "face"):
        pivot = PART_PIVOTS[part]
        bones.append(_bone(part, "head" if part != "body" else "", pivot, z[part],
                           [{"image": F.spa_part_path(model_id, part),
                             "anchor": _anchor(F.SPA_PARTS[part], pivot)}]))
    m = F.MODELS[model_id - 1]
    # The girl's own irises and her moving face parts, shown by the scene's
    # reactions (the lids and the smile start hidden).
    parts = [("eye", FP.EYE_CENTRE, FP.eye_picture_path(m), 0),
             ("lids", FP.LIDS_CENTRE, [FP.part_path(model_id, "lids"), FP.part_path(model_id, "happy_lids")], -1),
             ("smile", FP.SMILE_CENTRE, FP.part_path(model_id, "smile"), -1)]
    for name, pos, images, index in parts:
        images = images if isinstance(images, list) else [images]
        displays = [{"image": image, "anchor": [0.5, 0.5]} for image in images]
        bones.append(_bone(name, "head", pos, z[name], displays, index))
    for bone in sorted(L.OVERLAYS, key=lambda b: z[b]):
        cx, cy, w, h = L.OVERLAYS[bone]
        displays = []
        if bone in L.ERASE_BONES:
            displays = [{"image": erase_path(bone), "anchor": [0.5, 0.5]}]
        bones.append(_bone(bone, "head", (cx, cy), z[bone], displays))
    pivot = PART_PIVOTS["hair"]
    bones.append(_bone("hair", "head", pivot, z["hair"],
                       [{"image": F.spa_part_path(model_id, "hair"),
                         "anchor": _anchor(F.SPA_PARTS["hair"], pivot)}]))
    sway = [{"frame": 0, "rotation": 0}, {"frame": 10, "rotation": 3},
            {"frame": 20, "rotation": 0}, {"frame": 30, "rotation": -3},
            {"frame": 40, "rotation": 0}]
    fluff = [{"frame": 0, "scale": [1, 1]}, {"frame": 10, "scale": [1.02, 1.01]},
             {"frame": 20, "scale": [1, 1]}, {"frame": 30, "scale": [1.02, 1.01]},
             {"frame": 40, "scale": [1, 1]}]
    animations = [{"name": "hair", "fps": 60, "frames": 40, "loop": True,
                   "tracks": {"hair": sway, "hair_back": [dict(k, **f) for k, f in zip(sway, fluff)]}}]
    return {"name": "ZEVA204_SPA_%d" % model_id, "bones": bones, "animations": animations}


def export_path(model_id):
    return "studio/animation/spa/model_%d/ZEVA204_SPA_%d.ExportJson" % (model_id, model_id)


# --- Tool table ----------------------------------------------------------------

# The treatment, page by page: (picture name, bone, type, data).
STORY = [
    [   # 1. clean the face
        ("cleansing_milk", "hubble_bubble", "brush", "cleansingmilk"),   # lather over the dirt
        ("spray", "hubble_bubble", "erase", "water"),                    # rinse dirt and lather off
        ("scrub", "mask_1", "erase", "scrubcream"),                      # scrub the blackheads away
        ("eye_drops", "retina", "erase", "eye"),                         # clear the red eyes
    ],
    [   # 2. wash the hair
        ("shampoo", "hair", "shampoo", "shampoo"),                       # froth on the hair
        ("shower", "hair", "shampoo_erase", "water"),                    # rinse, hair gets wet
        ("dryer", "hair", "hairdryer", "hairdryer"),                     # blow it dry
    ],
    [   # 3. treat the spots
        ("needle", "needle_1", "erase", "acneneedle"),                   # pop the pimples
        ("acne_cream", "needle_2", "erase", "acnecream"),                # calm the red spots
        ("tweezers", "clamp", "erase", "tweezers"),                      # pluck stray brow hairs
    ],
    [   # 4. face mask on and off, then powder
        ("mask_brush", "mask_2", "brush", "mask"),                       # mask and cucumbers on
        ("sponge", "mask_2", "erase", "mask"),                           # mask off, skin fresh
        ("powder_puff", "powder", "brush", "powder"),                    # rosy powder, a star flies
    ],
]


def _point_text(p):
    return "{%.3f,%.3f}" % (p[0], p[1])


def tool_table():
    pages = []
    for page in STORY:
        tools = []
        for name, bone, kind, data in page:
            drag, response = T.points(name)
            tools.append({
                "defaultImg": T.picture_path(name, "default"),
                "selectImg": T.picture_path(name, "select"),
                "useImg": T.picture_path(name, "use"),
                "name": bone,
                "type": kind,
                "dragPoint": _point_text(drag),
                "responsePoint": _point_text(response),
                "data": data,
            })
        pages.append(tools)
    return pages


def plist_text(value):
    """XML property list of strings, arrays and dictionaries (keys sorted)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">']

    def emit(v, depth):
        pad = "\t" * depth
        if isinstance(v, dict):
            lines.append(pad + "<dict>")
            for k in sorted(v):
                lines.append(pad + "\t<key>%s</key>" % escape(k))
                emit(v[k], depth + 1)
            lines.append(pad + "</dict>")
        elif isinstance(v, list):
            lines.append(pad + "<array>")
            for item in v:
                emit(item, depth + 1)
            lines.append(pad + "</array>")
        else:
            lines.append(pad + "<string>%s</string>" % escape(str(v)))

    emit(value, 0)
    lines.append("</plist>")
    return "\n".join(lines) + "\n"


def write_json(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1, sort_keys=True) + "\n", encoding="utf-8")


def generate(out_dir):
    for model_id in (1, 2, 3, 4):
        doc = {"format": "salon-armature", "version": 1, "armatures": [armature(model_id)]}
        write_json(out_dir / export_path(model_id), doc)
    path = out_dir / "content/spa/ToolConfig.plist"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(plist_text(tool_table()), encoding="utf-8")
