"""Review renderers for the content pack (used by scripts/contact_sheets.sh).

The other content scripts may use these too:
    render_layout(json_path, pack_root, frame_size, background=None) -> PIL.Image
    render_armature(json_path, armature_name, pack_root) -> PIL.Image
    contact_sheet(paths, pack_root, title) -> PIL.Image

They follow docs/formats/layout.md and docs/formats/armature.md closely
enough to judge placement and fit (docking, fillVisible, anchors, bone
transforms, z order); they are not the engine and skip what a still picture
does not need (touch, animation, press zoom).
"""

import json
import math
import pathlib

from PIL import Image, ImageDraw, ImageFont

DESIGN = (640.0, 960.0)


def _font(size):
    try:
        import fonts
        return ImageFont.truetype(str(fonts.font_path()), size)
    except Exception:
        return ImageFont.load_default()


def _load(pack_root, rel, cache={}):
    key = (str(pack_root), rel)
    if key not in cache:
        path = pathlib.Path(pack_root) / rel
        cache[key] = Image.open(path).convert("RGBA") if rel and path.is_file() else None
    return cache[key]


def checkerboard(w, h, cell=12):
    img = Image.new("RGBA", (w, h), (236, 232, 240, 255))
    draw = ImageDraw.Draw(img)
    for y in range(0, h, cell):
        for x in range((y // cell) % 2 * cell, w, 2 * cell):
            draw.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(250, 248, 252, 255))
    return img


# --- affine helpers (y up, 2x3 matrices as tuples a, b, c, d, tx, ty) -----------

def _mul(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


def _translate(x, y):
    return (1, 0, 0, 1, x, y)


def _rotate_cw(deg):
    r = math.radians(-deg)
    return (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0)


def _scale(sx, sy):
    return (sx, 0, 0, sy, 0, 0)


def _draw_picture(canvas, img, m, anchor, size=None, opacity=255):
    """Draws img with its anchor at the origin of matrix m (y-up world,
    canvas is y-down with height canvas.height)."""
    if img is None:
        return
    if size is not None and (int(size[0]), int(size[1])) != img.size and size[0] > 0 and size[1] > 0:
        img = img.resize((max(1, int(round(size[0]))), max(1, int(round(size[1])))), Image.LANCZOS)
    w, h = img.size
    H = canvas.height
    # picture pixel (u, v) (v down) -> local y-up point (u - ax*w, (h - v) - ay*h) -> world -> canvas
    m = _mul(m, _translate(-anchor[0] * w, -anchor[1] * h))
    a, b, c, d, tx, ty = m
    # canvas (X, Y) = (a*u' + c*y' + tx, H - (b*u' + d*y' + ty)) with y' = h - v
    # => X = a*u - c*v + (c*h + tx); Y = -b*u + d*v + (H - d*h - ty)
    fa, fb, fc = a, -c, c * h + tx
    fd, fe, ff = -b, d, H - d * h - ty
    det = fa * fe - fb * fd
    if abs(det) < 1e-9:
        return
    ia, ib = fe / det, -fb / det
    id_, ie = -fd / det, fa / det
    ic = -(ia * fc + ib * ff)
    if_ = -(id_ * fc + ie * ff)
    if opacity < 255:
        alpha = img.getchannel("A").point(lambda p: p * opacity // 255)
        img = img.copy()
        img.putalpha(alpha)
    layer = img.transform(canvas.size, Image.AFFINE, (ia, ib, ic, id_, ie, if_), Image.BILINEAR)
    canvas.alpha_composite(layer)


# --- layouts -------------------------------------------------------------------

class _LayoutRenderer:
    def __init__(self, pack_root, canvas, outline):
        self.root = pack_root
        self.canvas = canvas
        self.outline = outline
        self.draw = ImageDraw.Draw(canvas)
        self.notes = []

    def picture_size(self, w):
        t = w.get("type")
        key = {"ImageView": "image", "Button": "normal", "CheckBox": "background"}.get(t)
        if key:
            img = _load(self.root, w.get(key, ""))
            if img is not None:
                return img.size
        return (0, 0)

    def size_of(self, w, parent_size):
        if w.get("fillParent"):
            return parent_size
        if "size" in w:
            return tuple(w["size"])
        return self.picture_size(w)

    def position_of(self, w, parent_size):
        x, y = w.get("position", [0, 0])
        dh, dv = w.get("dock", ["none", "none"])
        pw, ph = parent_size
        x = {"left": x, "right": pw - x, "center": pw / 2 + x}.get(dh, x)
        y = {"bottom": y, "top": ph - y, "center": ph / 2 + y}.get(dv, y)
        return x, y

    def render(self, w, parent_m, parent_size, clip=None):
        if not w.get("visible", True):
            return
        t = w.get("type")
        size = self.size_of(w, parent_size)
        pos = self.position_of(w, parent_size)
        default_anchor = [0, 0] if t in ("Layout", "PageView", "ListView") else [0.5, 0.5]
        anchor = w.get("anchor", default_anchor)
        sx, sy = w.get("scale", [1, 1])
        m = _mul(parent_m, _translate(*pos))
        m = _mul(m, _scale(sx, sy))
        m = _mul(m, _translate(-anchor[0] * size[0], -anchor[1] * size[1]))
        opacity = w.get("opacity", 255)
        if t == "Layout":
            if "backgroundColor" in w:
                r, g, b, a = w["backgroundColor"]
                layer = Image.new("RGBA", (max(1, int(size[0])), max(1, int(size[1]))), (r, g, b, a))
                _draw_picture(self.canvas, layer, m, (0, 0))
            if "backgroundImage" in w:
                _draw_picture(self.canvas, _load(self.root, w["backgroundImage"]), m, (0, 0), size, opacity)
        elif t in ("ImageView", "Button", "CheckBox"):
            key = {"ImageView": "image", "Button": "normal", "CheckBox": "background"}[t]
            img = _load(self.root, w.get(key, ""))
            if img is None:
                self.notes.append("missing picture %s (%s)" % (w.get(key), w.get("name")))
            _draw_picture(self.canvas, img, m, (0, 0), size if "size" in w else None, opacity)
            if t == "CheckBox" and w.get("selected"):
                _draw_picture(self.canvas, _load(self.root, w.get("cross", "")), m, (0, 0))
        elif t == "Text":
            self.text(w, m, size)
        if self.outline and t in ("Button", "CheckBox"):
            self.frame(m, size, (230, 40, 90, 255))
        children = sorted(enumerate(w.get("children", [])), key=lambda iw: (iw[1].get("z", 0), iw[0]))
        if t == "PageView":
            # Page 0 as the player first sees it; the others to its right.
            for i, (_, child) in enumerate(sorted(enumerate(w.get("children", [])))):
                child_m = _mul(m, _translate(i * size[0], 0))
                if i == 0:
                    self.render(child, child_m, size)
            return
        if t == "ListView":
            margin = w.get("itemMargin", 0)
            y = size[1]
            for _, child in children:
                csize = self.size_of(child, size)
                canchor = child.get("anchor", [0.5, 0.5])
                y -= csize[1]
                cx = child.get("position", [size[0] / 2, 0])[0]
                child2 = dict(child)
                child2["position"] = [cx, y + canchor[1] * csize[1]]
                child2["dock"] = ["none", "none"]
                if y >= 0:
                    self.render(child2, m, size)
                y -= margin
            return
        for _, child in children:
            self.render(child, m, size)

    def frame(self, m, size, color):
        H = self.canvas.height
        pts = []
        for (x, y) in ((0, 0), (size[0], 0), (size[0], size[1]), (0, size[1])):
            a, b, c, d, tx, ty = m
            pts.append((a * x + c * y + tx, H - (b * x + d * y + ty)))
        self.draw.line(pts + [pts[0]], fill=color, width=1)

    def text(self, w, m, size):
        font = _font(int(w.get("fontSize", 28)))
        text = w.get("text", "")
        color = tuple(w.get("color", [255, 255, 255])) + (255,)
        H = self.canvas.height
        a, b, c, d, tx, ty = m
        x0, y0 = tx, H - (ty + d * size[1])
        width = size[0] if size[0] > 0 else 10000
        lines, line = [], ""
        for word in text.split():
            trial = (line + " " + word).strip()
            if self.draw.textlength(trial, font=font) > width and line:
                lines.append(line)
                line = word
            else:
                line = trial
        lines.append(line)
        body = "\n".join(lines)
        box = self.draw.multiline_textbbox((0, 0), body, font=font, align="center")
        tw, th = box[2] - box[0], box[3] - box[1]
        cx = x0 + (size[0] - tw) / 2 if size[0] > 0 else x0 - tw / 2
        cy = y0 + (size[1] - th) / 2 if size[1] > 0 else y0 - th / 2
        self.draw.multiline_text((cx, cy), body, font=font, fill=color, align=w.get("hAlign", "center"))


def visible_size(frame_size):
    """The logical canvas the game chooses for a frame (the whole design box
    fits, the screen is filled)."""
    fw, fh = frame_size
    scale = min(fw / DESIGN[0], fh / DESIGN[1])
    return fw / scale, fh / scale


def render_layout(json_path, pack_root, frame_size, background=None, outline=True, extra=None):
    """The layout as it appears on a screen of frame_size pixels, drawn in
    logical units (so the picture is the visible area, one unit a pixel).
    background: a picture path centred on the design box, as the scenes
    place it; extra: callable(canvas, design_offset) drawing scene content."""
    doc = json.loads(pathlib.Path(json_path).read_text(encoding="utf-8"))
    vw, vh = visible_size(frame_size)
    W, H = int(round(vw)), int(round(vh))
    canvas = checkerboard(W, H)
    off = ((vw - DESIGN[0]) / 2, (vh - DESIGN[1]) / 2)
    if background:
        _draw_picture(canvas, _load(pack_root, background), _translate(off[0] + 320, off[1] + 480),
                      (0.5, 0.5))
    if extra:
        extra(canvas, off)
    r = _LayoutRenderer(pack_root, canvas, outline)
    root = doc["root"]
    if root.get("fillVisible"):
        root = dict(root)
        root["size"] = [vw, vh]
        root["position"] = [0, 0]
        root["anchor"] = [0, 0]
    r.render(root, _translate(0, 0), (vw, vh))
    return canvas


# --- armatures -----------------------------------------------------------------

def render_armature(json_path, armature_name, pack_root, size=(640, 960), origin=(320, 480),
                    background=None, overrides=None):
    """The armature at its setup pose, its origin at `origin` of a canvas of
    `size` (y up, like the engine). overrides: {bone: picture path} replaces
    the current display's picture (as the scenes do for models 2 to 4)."""
    canvas = checkerboard(*size)
    if background:
        _draw_picture(canvas, _load(pack_root, background), _translate(size[0] / 2, size[1] / 2), (0.5, 0.5))
    draw_armature(canvas, json_path, armature_name, pack_root, origin, overrides)
    return canvas


def draw_armature(canvas, json_path, armature_name, pack_root, origin, overrides=None):
    """Draws the armature's setup pose into canvas with its origin at origin (y up)."""
    doc = json.loads(pathlib.Path(json_path).read_text(encoding="utf-8"))
    arm = next(a for a in doc["armatures"] if a["name"] == armature_name)
    world = {}
    base = _translate(*origin)
    order = []
    for i, bone in enumerate(arm["bones"]):
        parent = world.get(bone.get("parent", ""), base)
        m = _mul(parent, _translate(*bone.get("position", [0, 0])))
        m = _mul(m, _rotate_cw(bone.get("rotation", 0)))
        m = _mul(m, _scale(*bone.get("scale", [1, 1])))
        world[bone["name"]] = m
        order.append((bone.get("z", 0), i, bone))
    for _, _, bone in sorted(order, key=lambda t: (t[0], t[1])):
        displays = bone.get("displays", [])
        index = bone.get("displayIndex", 0 if displays else -1)
        if index < 0 or index >= len(displays):
            continue
        disp = displays[index]
        image = (overrides or {}).get(bone["name"], disp.get("image"))
        _draw_picture(canvas, _load(pack_root, image), world[bone["name"]], tuple(disp.get("anchor", [0.5, 0.5])))
    return canvas


# --- contact sheets ------------------------------------------------------------

def contact_sheet(paths, pack_root, title, cell=168, columns=8):
    """A grid of pictures on a checkerboard, each scaled to fit its cell and
    labelled with its path and pixel size."""
    font = _font(11)
    head = _font(20)
    rows = max(1, math.ceil(len(paths) / columns))
    label_h = 30
    sheet = Image.new("RGBA", (columns * cell, 40 + rows * (cell + label_h)), (255, 255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    draw.text((10, 8), title, font=head, fill=(90, 40, 80, 255))
    for i, rel in enumerate(paths):
        x = (i % columns) * cell
        y = 40 + (i // columns) * (cell + label_h)
        sheet.alpha_composite(checkerboard(cell - 8, cell - 8, 8), (x + 4, y + 4))
        img = _load(pack_root, rel)
        if img is None:
            draw.text((x + 10, y + cell / 2), "MISSING", font=head, fill=(220, 0, 60, 255))
        else:
            thumb = img.copy()
            thumb.thumbnail((cell - 12, cell - 12), Image.LANCZOS)
            sheet.alpha_composite(thumb, (x + (cell - thumb.width) // 2, y + (cell - thumb.height) // 2))
        name = rel
        while len(name) > 4 and draw.textlength(name, font=font) > cell - 8:
            name = "…" + name[2:]
        size = "%dx%d" % img.size if img is not None else ""
        draw.text((x + 4, y + cell), name, font=font, fill=(60, 40, 60, 255))
        draw.text((x + 4, y + cell + 14), size, font=font, fill=(120, 100, 120, 255))
    return sheet
