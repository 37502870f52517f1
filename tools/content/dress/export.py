"""The dress-up armature export "ZEVA204_dress" (salon-armature, version 1).

Every bone is a root bone at the centre of its picture box (geometry.BOXES,
moved by geometry.STAND_OFFSET) with one display anchored at its centre, so any picture of the same box
put on the bone lands where it was drawn. Model 1 wears her own hair, body
and bag and the first dress; top and bottom are exported too (the scene
hides them behind an empty second display at start).
"""
import json

import face_parts as FP

from . import face_parts
from . import geometry as G

EXPORT_PATH = "studio/animation/dress/ZEVA204_dress.ExportJson"
ARMATURE = "ZEVA204_dress"

# bone, z, exported picture. Drawing order: body, makeup, shoes, bottom,
# top, skirt, bodice, gloves, bag, hair, jewellery (earrings and necklace
# over the hair and the clothes, as in the makeup scene), headwear.
BONES = [
    ("model", 0, "content/dress/model_1.png"),
    ("make", 1, "content/dress/make.png"),
    ("shoes", 2, "content/dress/shoes/0.png"),
    ("buttom", 3, "content/dress/buttom/0.png"),
    ("top", 4, "content/dress/top/0.png"),
    ("dress2", 5, "content/dress/dress/0_1.png"),
    ("dress1", 6, "content/dress/dress/0_0.png"),
    ("glove", 7, "content/dress/glove_none.png"),
    ("bag", 8, "content/dress/bag/1.png"),
    ("hair", 9, "content/dress/hair/1.png"),
    ("jewellery", 10, "content/dress/jewellery.png"),
    ("headwear", 11, "content/dress/headwear_none.png"),
]


# The moving face parts: drawn after the body and before the makeup (equal
# z draws in bone order), each placed from the "make" bone at the face's
# scale: bone, picture box, pictures, shown display, bone scale.
FACE_PARTS = [
    ("eye", FP.EYE_BOX, ["content/makeup/eye/0.png"], 0, G.CLOSEUP_SCALE),
    ("lids", FP.LIDS_BOX, [face_parts.part_path(1, "lids"), face_parts.part_path(1, "happy_lids")], -1, 1),
    ("smile", FP.SMILE_BOX, [face_parts.part_path(1, "smile")], -1, 1),
]


def _bone(name, position, z, images, index=0, scale=1):
    return {
        "name": name,
        "parent": "",
        "position": [position[0], position[1]],
        "rotation": 0,
        "scale": [scale, scale],
        "z": z,
        "displays": [{"image": image, "anchor": [0.5, 0.5]} for image in images],
        "displayIndex": index,
    }


def document():
    bones = []
    for name, z, image in BONES:
        bones.append(_bone(name, G.bone_position(name), z, [image]))
        if name == "model":
            mx, my = G.bone_position("make")
            for part, box, images, index, scale in FACE_PARTS:
                dx, dy = face_parts.bone_offset(box)
                bones.append(_bone(part, (round(mx + dx, 3), round(my + dy, 3)), z, images, index, scale))
    return {
        "format": "salon-armature",
        "version": 1,
        "armatures": [{"name": ARMATURE, "bones": bones, "animations": []}],
    }


def write(out_dir):
    path = out_dir / EXPORT_PATH
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(document(), indent=1, sort_keys=False) + "\n"
    path.write_text(text, encoding="utf-8")
    return path
