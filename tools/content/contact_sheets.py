"""Review sheets of a generated pack: every picture on labelled grids, every
layout on four screen shapes over its scene's background, and every
armature at its setup pose.

    python3 tools/content/contact_sheets.py PACK_DIR OUT_DIR
"""

import json
import pathlib
import sys

from PIL import Image, ImageDraw

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import preview  # noqa: E402

FRAMES = [(640, 960), (720, 960), (640, 1138), (640, 1422)]   # 2:3, 3:4, 9:16, 9:20
SCENE_BACKGROUND = {
    "home": "content/bg/bg_home.jpg", "popup": "content/bg/bg_home.jpg",
    "select": "content/bg/bg_select.jpg", "spa": "content/bg/bg_spa.jpg",
    "makeup": "content/bg/bg_makeup.jpg", "dressup": "content/bg/bg_dress.jpg",
    "item": "content/bg/bg_dress.jpg", "share": "content/bg/bg_dress.jpg",
}
PER_SHEET = 64


def picture_sheets(pack, out):
    pictures = sorted(str(p.relative_to(pack)) for p in pack.rglob("*")
                      if p.suffix.lower() in (".png", ".jpg") and p.is_file())
    groups = {}
    for rel in pictures:
        parts = rel.split("/")
        key = "/".join(parts[:3]) if parts[0] == "content" and len(parts) > 3 else "/".join(parts[:-1]) or "root"
        groups.setdefault(key, []).append(rel)
    written = []
    for key, items in sorted(groups.items()):
        for start in range(0, len(items), PER_SHEET):
            chunk = items[start:start + PER_SHEET]
            name = "pictures_%s_%d.png" % (key.replace("/", "_"), start // PER_SHEET)
            sheet = preview.contact_sheet(chunk, pack, "%s (%d-%d of %d)" % (
                key, start + 1, start + len(chunk), len(items)))
            sheet.convert("RGB").save(out / name)
            written.append(name)
    return written


def _selection_extra(pack):
    try:
        from ui.selection import LAYOUT, select_path
    except ImportError:
        return None

    def draw(canvas, off):
        for n in (4, 3, 2, 1):
            (x, y), _, _ = LAYOUT[n]
            img = preview._load(pack, select_path(n))
            preview._draw_picture(canvas, img, preview._translate(off[0] + x, off[1] + y), (0.5, 0.5))
    return draw


# The model each play scene shows under its layout: export, armature, where
# the scene puts it in the design box.
SCENE_MODEL = {
    "spa": ("studio/animation/spa/model_1/ZEVA204_SPA_1.ExportJson", "ZEVA204_SPA_1", (320, 480)),
    "makeup": ("studio/animation/makeup/ZEVA204_makeup.ExportJson", "ZEVA204_makeup", (320, 550)),
    "dressup": ("studio/animation/dress/ZEVA204_dress.ExportJson", "ZEVA204_dress", (320, 480)),
    "item": ("studio/animation/dress/ZEVA204_dress.ExportJson", "ZEVA204_dress", (320, 480)),
    "share": ("studio/animation/dress/ZEVA204_dress.ExportJson", "ZEVA204_dress", (320, 480)),
}


def _model_extra(pack, scene):
    if scene not in SCENE_MODEL or not (pack / SCENE_MODEL[scene][0]).is_file():
        return None
    path, name, (x, y) = SCENE_MODEL[scene]

    def draw(canvas, off):
        preview.draw_armature(canvas, pack / path, name, pack, (off[0] + x, off[1] + y))
    return draw


def layout_sheets(pack, out):
    written = []
    for path in sorted((pack / "studio/ui").glob("*.json")):
        scene = path.stem
        extra = _selection_extra(pack) if scene == "select" else _model_extra(pack, scene)
        shots = [preview.render_layout(path, pack, f, SCENE_BACKGROUND.get(scene), extra=extra)
                 for f in FRAMES]
        w = sum(s.width for s in shots) + 20 * (len(shots) + 1)
        h = max(s.height for s in shots) + 60
        sheet = Image.new("RGBA", (w, h), (255, 255, 255, 255))
        draw = ImageDraw.Draw(sheet)
        x = 20
        for f, s in zip(FRAMES, shots):
            sheet.alpha_composite(s, (x, 50))
            draw.text((x, 15), "%s  frame %dx%d  (visible %dx%d)" % (path.name, f[0], f[1], s.width, s.height),
                      fill=(90, 40, 80, 255), font=preview._font(18))
            x += s.width + 20
        name = "layout_%s.png" % scene
        sheet.convert("RGB").save(out / name)
        written.append(name)
    return written


def armature_sheets(pack, out):
    written = []
    for path in sorted(pack.rglob("*.ExportJson")):
        doc = json.loads(path.read_text(encoding="utf-8"))
        for arm in doc.get("armatures", []):
            img = preview.render_armature(path, arm["name"], pack)
            name = "armature_%s.png" % arm["name"]
            img.convert("RGB").save(out / name)
            written.append(name)
    return written


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    pack, out = pathlib.Path(argv[1]).resolve(), pathlib.Path(argv[2]).resolve()
    out.mkdir(parents=True, exist_ok=True)
    names = picture_sheets(pack, out) + layout_sheets(pack, out) + armature_sheets(pack, out)
    for n in names:
        print(out / n)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
