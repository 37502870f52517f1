"""Draws an armature export at its setup pose, for reviewing the content.

    python3 spa/preview.py PACK_DIR studio/animation/.../X.ExportJson OUT.png [x y]

Reads the export as the engine does (bone transform = parent x translate x
rotate (clockwise degrees) x scale; displays anchored by their anchor; bones
drawn by z, equal z in file order) and paints it onto a 640 x 960 design-box
picture with the armature origin at (x, y) in design units (y up).
"""

import json
import math
import pathlib
import sys

import cairo


def _mul(a, b):
    # affine (a, b, c, d, tx, ty) in the y-up convention: x' = a x + c y + tx
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def bone_transforms(arm):
    out = {}
    for bone in arm["bones"]:
        px, py = bone.get("position", [0, 0])
        rot = -math.radians(bone.get("rotation", 0))  # clockwise
        sx, sy = bone.get("scale", [1, 1])
        c, s = math.cos(rot), math.sin(rot)
        local = (c * sx, s * sx, -s * sy, c * sy, px, py)
        parent = bone.get("parent", "")
        out[bone["name"]] = _mul(out[parent], local) if parent else local
    return out


def draw(ctx, pack, arm, origin):
    """Draws arm on a design-box context (y down, 960 high) at origin (y up)."""
    xf = bone_transforms(arm)
    order = sorted(enumerate(arm["bones"]), key=lambda ib: (ib[1].get("z", 0), ib[0]))
    for _, bone in order:
        displays = bone.get("displays", [])
        idx = bone.get("displayIndex", 0 if displays else -1)
        if idx < 0 or idx >= len(displays):
            continue
        disp = displays[idx]
        img = cairo.ImageSurface.create_from_png(str(pathlib.Path(pack) / disp["image"]))
        w, h = img.get_width(), img.get_height()
        ax, ay = disp.get("anchor", [0.5, 0.5])
        a, b, c, d, tx, ty = xf[bone["name"]]
        ctx.save()
        # design y-up -> picture y-down: flip about the box height
        ctx.transform(cairo.Matrix(1, 0, 0, -1, 0, 960))
        ctx.translate(origin[0], origin[1])
        ctx.transform(cairo.Matrix(a, b, c, d, tx, ty))
        # picture pixels (y down) with the anchor at the bone
        ctx.transform(cairo.Matrix(1, 0, 0, -1, -ax * w, (1 - ay) * h))
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
        ctx.restore()


def render(pack, export, out, origin=(320, 480), background=(0.93, 0.9, 0.95)):
    doc = json.loads((pathlib.Path(pack) / export).read_text())
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 640, 960)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(*background)
    ctx.paint()
    for arm in doc["armatures"]:
        draw(ctx, pack, arm, origin)
    surf.write_to_png(str(out))
    return surf


if __name__ == "__main__":
    o = (float(sys.argv[4]), float(sys.argv[5])) if len(sys.argv) > 5 else (320, 480)
    render(sys.argv[1], sys.argv[2], sys.argv[3], o)
