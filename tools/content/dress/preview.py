#!/usr/bin/env python3
"""Contact sheets of the dress-up content, drawn from the generated pack.

    python3 tools/content/dress/preview.py --pack RESOURCES --out DIR

Reads the armature export the way the engine does (root bones, the shown
display of each bone anchored on the bone, drawn by z then list order) and
writes:
  dress_models.png   the four models as the scene starts (model 2 to 4 with
                     their own hair, body and bag), then in top and bottom
  dress_<cat>.png    every item of a category worn by the girl
  dress_icons.png    every icon of every category
Needs only Pillow, so it also serves as an independent check that the
export and the pictures fit together.
"""
import argparse
import json
import pathlib

from PIL import Image, ImageDraw

EXPORT = "studio/animation/dress/ZEVA204_dress.ExportJson"
DESIGN = (640, 960)
COUNTS = {"hair": 24, "top": 12, "buttom": 12, "dress": 10, "shoes": 18,
          "glove": 11, "headwear": 12, "bag": 12}
BG = (236, 240, 250, 255)


class Girl:
    def __init__(self, pack):
        self.pack = pathlib.Path(pack)
        doc = json.loads((self.pack / EXPORT).read_text())
        arm = next(a for a in doc["armatures"] if a["name"] == "ZEVA204_dress")
        self.bones = arm["bones"]
        self.cache = {}

    def picture(self, path):
        if path not in self.cache:
            self.cache[path] = Image.open(self.pack / path).convert("RGBA")
        return self.cache[path]

    def render(self, swap=None, hidden=(), crop=None):
        """The armature at the centre of the design box.

        swap: bone -> picture path replacing its shown display;
        hidden: bones switched to an empty display.
        """
        swap = swap or {}
        img = Image.new("RGBA", DESIGN, BG)
        order = sorted(range(len(self.bones)), key=lambda i: (self.bones[i].get("z", 0), i))
        ox, oy = DESIGN[0] / 2, DESIGN[1] / 2
        for i in order:
            b = self.bones[i]
            if b["name"] in hidden or b.get("displayIndex", 0) < 0:
                continue
            disp = b["displays"][b.get("displayIndex", 0)]
            pic = self.picture(swap.get(b["name"], disp["image"]))
            ax, ay = disp.get("anchor", [0.5, 0.5])
            x, y = b.get("position", [0, 0])
            left = ox + x - ax * pic.width
            top = oy - (y + (1 - ay) * pic.height)
            img.alpha_composite(pic, (int(round(left)), int(round(top))))
        if crop:
            img = img.crop(crop)
        return img


def sheet(cells, cols, label_list=None):
    w, h = cells[0].size
    rows = (len(cells) + cols - 1) // cols
    out = Image.new("RGBA", (w * cols, h * rows), BG)
    d = ImageDraw.Draw(out)
    for k, c in enumerate(cells):
        out.alpha_composite(c, ((k % cols) * w, (k // cols) * h))
        if label_list:
            d.text(((k % cols) * w + 4, (k // cols) * h + 4), label_list[k], fill=(90, 60, 80, 255))
    return out


def model_look(m):
    if m == 1:
        return {}
    return {"hair": f"content/dress/hair/{m}.png", "model": f"content/dress/model_{m}.png",
            "bag": f"content/dress/bag/{m}.png"}


MAKEUP = ("eye_shadow", "eyeliner", "eyelash", "blusher", "lipstick")


def synthetic_makeup(cat):
    """A stand-in colour picture at the close-up's face geometry (400 x 412,
    face centre in the middle), used when the makeup pictures are absent."""
    img = Image.new("RGBA", (400, 412), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = (200, 206)
    for s in (-1, 1):
        ex, ey = c[0] + s * 72, c[1] - 10
        if cat == "eye_shadow":
            d.ellipse((ex - 40, ey - 58, ex + 40, ey - 18), fill=(160, 110, 220, 200))
        if cat == "eyeliner":
            d.arc((ex - 36, ey - 42, ex + 36, ey + 38), 200, 340, fill=(40, 20, 60, 255), width=8)
        if cat == "blusher":
            d.ellipse((c[0] + s * 100 - 46, c[1] + 60 - 30, c[0] + s * 100 + 46, c[1] + 60 + 30),
                      fill=(255, 110, 140, 150))
    if cat == "lipstick":
        d.ellipse((c[0] - 40, c[1] + 104, c[0] + 40, c[1] + 136), fill=(230, 40, 90, 255))
    return img


def composed_makeup(pack):
    """The 61 x 63 makeup picture as the makeup scene composes it: every
    category's colour picture scaled by 0.153 and centred at (30.5, 31.5)."""
    out = Image.new("RGBA", (61, 63), (0, 0, 0, 0))
    for cat in MAKEUP:
        path = pathlib.Path(pack) / f"content/makeup/{cat}/1.png"
        pic = Image.open(path).convert("RGBA") if path.exists() else synthetic_makeup(cat)
        w, h = max(1, round(pic.width * 0.153)), max(1, round(pic.height * 0.153))
        small = pic.resize((w, h), Image.LANCZOS)
        out.alpha_composite(small, (round(30.5 - w / 2), round(31.5 - h / 2)))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    girl = Girl(args.pack)
    full = (160, 180, 480, 930)
    cells, labels = [], []
    for m in (1, 2, 3, 4):
        cells.append(girl.render(model_look(m), hidden=("top", "buttom"), crop=full))
        labels.append(f"model {m}")
    for m in (1, 2, 3, 4):
        cells.append(girl.render(model_look(m), hidden=("dress1", "dress2"), crop=full))
        labels.append(f"model {m} separates")
    sheet(cells, 4, labels).save(out / "dress_models.png")

    # the makeup on the "make" bone, close up: bare face, then made up
    make = composed_makeup(args.pack)
    (out / "make_tmp").mkdir(exist_ok=True)
    make_path = out / "make_tmp" / "make.png"
    make.save(make_path)
    girl.cache["__make__"] = make
    mx, my = next(b for b in girl.bones if b["name"] == "make")["position"]
    cx, cy = DESIGN[0] / 2 + mx, DESIGN[1] / 2 - my
    head = (int(cx - 70), int(cy - 90), int(cx + 70), int(cy + 50))
    cells = []
    for m in (1, 2, 3, 4):
        for with_make in (False, True):
            swap = model_look(m)
            if with_make:
                swap["make"] = "__make__"
            img = girl.render(swap, hidden=("top", "buttom"), crop=head)
            cells.append(img.resize((img.width * 3, img.height * 3), Image.LANCZOS))
    sheet(cells, 4).save(out / "dress_makeup_fit.png")

    for cat, n in COUNTS.items():
        cells, labels = [], []
        for i in range(n):
            m = 1 + i % 4
            swap = model_look(m)
            hidden = ("top", "buttom")
            if cat == "dress":
                swap.update({"dress1": f"content/dress/dress/{i}_0.png",
                             "dress2": f"content/dress/dress/{i}_1.png"})
            else:
                swap[cat] = f"content/dress/{cat}/{i}.png"
                if cat in ("top", "buttom"):
                    hidden = ("dress1", "dress2")
                elif cat in ("shoes", "glove"):
                    # a tank top and a short skirt leave legs and arms bare
                    hidden = ("dress1", "dress2")
                    swap.setdefault("top", "content/dress/top/3.png")
                    swap.setdefault("buttom", "content/dress/buttom/1.png")
            cells.append(girl.render(swap, hidden=hidden, crop=full))
            labels.append(f"{cat} {i}")
        sheet(cells, 6, labels).save(out / f"dress_{cat}.png")

    cells, labels = [], []
    for cat, n in COUNTS.items():
        for i in range(n):
            icon = Image.open(pathlib.Path(args.pack) / f"content/dress/{cat}/icon/{i}.png")
            cell = Image.new("RGBA", (120, 120), (255, 250, 244, 255))
            cell.alpha_composite(icon.convert("RGBA"), ((120 - icon.width) // 2, (120 - icon.height) // 2))
            cells.append(cell)
            labels.append(f"{cat[:4]} {i}")
    sheet(cells, 12, labels).save(out / "dress_icons.png")


if __name__ == "__main__":
    main()
