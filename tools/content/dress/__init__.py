"""Dress-up content: the armature "ZEVA204_dress", the four models' body,
hair and bag pictures, every dress-up item with its icon.

Paths (category c, item i, model m):
  content/dress/c/i.png, content/dress/c/icon/i.png
  content/dress/dress/i_0.png (bodice) and i_1.png (skirt)
  content/dress/model_m.png, content/dress/hair/m.png, content/dress/bag/m.png
  studio/animation/dress/ZEVA204_dress.ExportJson
"""
import pathlib

from PIL import Image

import style as S

from . import (bags, body, bottoms, dresses, export, geometry, gloves, hair,
               headwear, icons, shoes, tops)
from . import face_parts
from .canvas import save_png

# category -> (count, picture function)
CATEGORIES = {
    "hair": (24, hair.picture),
    "top": (12, tops.picture),
    "buttom": (12, bottoms.picture),
    "shoes": (18, shoes.picture),
    "glove": (11, gloves.picture),
    "headwear": (12, headwear.picture),
    "bag": (12, bags.picture),
}
DRESS_COUNT = 10
MODELS = (1, 2, 3, 4)


def _blank(name):
    b = geometry.BOXES[name]
    return Image.new("RGBA", (b.width, b.height), (0, 0, 0, 0))


def generate(out_dir):
    out = pathlib.Path(out_dir)
    root = out / "content" / "dress"
    for category, (count, draw) in sorted(CATEGORIES.items()):
        for i in range(count):
            pic = draw(i)
            save_png(pic, root / category / f"{i}.png")
            if category == "bag":  # the icon shows the bag without its long strap
                icon_pic = bags.picture(i, for_icon=True)
            else:
                icon_pic = pic
            save_png(icons.icon(category, [icon_pic]), root / category / "icon" / f"{i}.png")
    for i in range(DRESS_COUNT):
        up, low = dresses.upper(i), dresses.lower(i)
        save_png(up, root / "dress" / f"{i}_0.png")
        save_png(low, root / "dress" / f"{i}_1.png")
        save_png(icons.icon("dress", [up, low]), root / "dress" / "icon" / f"{i}.png")
    for m in MODELS:
        save_png(body.body_picture(m), root / f"model_{m}.png")
        for part, pic in face_parts.pictures(m).items():
            S.save_png(pic, out / face_parts.part_path(m, part))
    # exported placeholders: no makeup or jewellery yet, no gloves, no headwear
    save_png(_blank("make"), root / "make.png")
    save_png(_blank("jewellery"), root / "jewellery.png")
    save_png(_blank("glove"), root / "glove_none.png")
    save_png(_blank("headwear"), root / "headwear_none.png")
    export.write(out)
