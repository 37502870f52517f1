"""The dress-up armature export "ZEVA204_dress" (salon-armature, version 1).

Every bone is a root bone at the centre of its picture box (geometry.BOXES,
moved by geometry.STAND_OFFSET) with one display anchored at its centre, so any picture of the same box
put on the bone lands where it was drawn. Model 1 wears her own hair, body
and bag and the first dress; top and bottom are exported too (the scene
hides them behind an empty second display at start).
"""
import json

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


def document():
    bones = []
    for name, z, image in BONES:
        cx, cy = G.bone_position(name)
        bones.append({
            "name": name,
            "parent": "",
            "position": [cx, cy],
            "rotation": 0,
            "scale": [1, 1],
            "z": z,
            "displays": [{"image": image, "anchor": [0.5, 0.5]}],
            "displayIndex": 0,
        })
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
