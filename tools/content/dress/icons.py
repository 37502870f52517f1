"""Item icons for the dress-up grid: the item itself, trimmed and fitted
into a square so it sits centred on the common icon frame."""
from PIL import Image

from . import geometry as G
from . import palette as P
from .canvas import Canvas, draw_union, hgradient, mirror, shade, smooth_path

ICON_SIZE = 100
MARGIN = 8


def _head_under_hair():
    """A plain face shape, so a hairstyle icon reads as hair on a head."""
    c = Canvas(G.BOXES["hair"])

    def face(ctx):
        smooth_path(ctx, mirror(G.FACE))

    def neck(ctx):
        smooth_path(ctx, mirror(G.NECK))
    skin = P.SKIN[1]
    draw_union(c.ctx, [neck, face], hgradient(skin, -30, 30, 1.05, 0.92), shade(skin, 0.55),
               P.LINE_WIDTH)
    return c.image()


def compose(layers):
    """Stacks (picture, box name) layers in armature space into one image."""
    x0 = min(G.BOXES[n].x0 for _, n in layers)
    y1 = max(G.BOXES[n].y1 for _, n in layers)
    x1 = max(G.BOXES[n].x1 for _, n in layers)
    y0 = min(G.BOXES[n].y0 for _, n in layers)
    img = Image.new("RGBA", (int(round(x1 - x0)), int(round(y1 - y0))), (0, 0, 0, 0))
    for pic, n in layers:
        b = G.BOXES[n]
        img.alpha_composite(pic, (int(round(b.x0 - x0)), int(round(y1 - b.y1))))
    return img


def fit(img, size=ICON_SIZE, margin=MARGIN):
    """Trims transparent borders and scales the rest into a size x size square."""
    bbox = img.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
    if bbox:
        img = img.crop(bbox)
    inner = size - 2 * margin
    scale = min(inner / img.width, inner / img.height)
    # small items are enlarged, but not blown up beyond three times
    scale = min(scale, 3.0)
    w, h = max(1, round(img.width * scale)), max(1, round(img.height * scale))
    img = img.resize((w, h), Image.LANCZOS)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(img, ((size - w) // 2, (size - h) // 2))
    return out


_HEAD = None


def icon(category, pictures):
    """pictures: the item's picture(s); for "dress" (upper, lower)."""
    global _HEAD
    if category == "dress":
        return fit(compose([(pictures[1], "dress2"), (pictures[0], "dress1")]))
    if category == "hair":
        if _HEAD is None:
            _HEAD = _head_under_hair()
        return fit(compose([(_HEAD, "hair"), (pictures[0], "hair")]))
    if category == "headwear":  # bands and tiaras read better on a head
        if _HEAD is None:
            _HEAD = _head_under_hair()
        both = compose([(_HEAD, "hair"), (pictures[0], "headwear")])
        top = max(G.BOXES["hair"].y1, G.BOXES["headwear"].y1)
        # only the crown of the head, down to about the brows
        return fit(both.crop((0, 0, both.width, int(top - 270))))
    if category == "glove":
        return fit(_pair(pictures[0]))
    return fit(pictures[0])


def _pair(img):
    """Brings a left and right item (gloves) side by side for the icon."""
    half = img.width // 2
    parts = []
    for box in ((0, 0, half, img.height), (half, 0, img.width, img.height)):
        part = img.crop(box)
        bb = part.getchannel("A").getbbox()
        parts.append(part.crop(bb) if bb else part)
    gap = 4
    w = parts[0].width + parts[1].width + gap
    h = max(p.height for p in parts)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(parts[0], (0, 0))
    out.alpha_composite(parts[1], (parts[0].width + gap, 0))
    return out
