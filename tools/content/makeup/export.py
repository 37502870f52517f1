"""The makeup face: body and hair pictures of the four girls and the
armature export "studio/animation/makeup/ZEVA204_makeup.ExportJson".

The armature has a single hair bone drawn over the body, so each hair
picture carries the back hair with the girl's silhouette cut out of it
(the body then appears in front of it) plus the fringe on top.
"""

import cairo

import face_parts as FP
import faces as F
import style as S

from . import layout as L
from spa.export import write_json


def model_path(model_id):
    return "content/makeup/model_%d.png" % model_id


def hair_path(model_id):
    return "content/makeup/%d.png" % model_id


def _surface(name, draw, *args):
    left, top, w, h = L.BOXES[name]
    return F.render(w, h, -left, -top, draw, *args)


def _draw_model(ctx, m):
    F.draw_body(ctx, m, outfit="top")
    F.draw_skin(ctx, m)
    F.draw_features(ctx, m, eyes=True, iris=None)


def model_surface(m):
    return _surface("model", _draw_model, m)


def hair_surface(m, body):
    left, top, w, h = L.BOXES["hair_makeup"]
    surf, ctx = S.new_canvas(w, h)
    ctx.translate(-left, -top)
    F.draw_hair_back(ctx, m)
    # cut the body's silhouette out of the back hair
    ml, mt, _, _ = L.BOXES["model"]
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_DEST_OUT)
    ctx.set_source_surface(body, ml, mt)
    ctx.paint()
    ctx.restore()
    F.draw_hair_front(ctx, m)
    return surf


def _anchor(name):
    left, top, w, h = L.BOXES[name]
    px, py = L.centre(name)
    return [round((px - left) / w, 6), round((top + h - py) / h, 6)]


def armature():
    bones = []
    images = {
        "model": model_path(1),
        "hair_makeup": hair_path(1),
        "eye": "content/makeup/eye/0.png",
        "earring": "content/makeup/earring/0.png",
        "necklace": "content/makeup/necklace/0.png",
        # model 1's; the scene shows each girl's own
        "lids": [FP.part_path(1, "lids"), FP.part_path(1, "happy_lids")],
        "smile": FP.part_path(1, "smile"),
    }
    hidden = ("lids", "smile")   # shown only while she reacts
    for z, name in enumerate(L.Z_ORDER):
        if name == "spa_makeup":
            pos, displays = (0.0, 0.0), []
        else:
            pos = L.centre(name)
            pictures = images.get(name, [])
            pictures = pictures if isinstance(pictures, list) else [pictures]
            displays = [{"image": image, "anchor": _anchor(name)} for image in pictures]
        index = 0 if displays and name not in hidden else -1
        bones.append({"name": name, "parent": "", "position": [pos[0], -pos[1]],
                      "rotation": 0, "scale": [1, 1], "z": z,
                      "displays": displays, "displayIndex": index})
    return {"name": "ZEVA204_makeup", "bones": bones, "animations": []}


EXPORT = "studio/animation/makeup/ZEVA204_makeup.ExportJson"


def generate(out_dir):
    for m in F.MODELS:
        body = model_surface(m)
        S.save_png(body, out_dir / model_path(m["id"]))
        S.save_png(hair_surface(m, body), out_dir / hair_path(m["id"]))
    write_json(out_dir / EXPORT, {"format": "salon-armature", "version": 1, "armatures": [armature()]})
