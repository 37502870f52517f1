"""Titles and labels in the game's rounded font, white with a plum outline
and a soft shadow, drawn with Pillow's TrueType renderer."""

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import fonts
import style as S


def _rgb(color):
    return tuple(int(round(c * 255)) for c in color[:3])


def title(text, size, fill=S.WHITE, ink=S.OUTLINE, stroke=None, pad=16, shadow=True):
    """A picture just large enough for the text (lines split on '\\n')."""
    font = ImageFont.truetype(str(fonts.font_path()), size)
    stroke = stroke if stroke is not None else max(2, size // 9)
    probe = ImageDraw.Draw(Image.new("RGBA", (8, 8)))
    box = probe.multiline_textbbox((0, 0), text, font=font, stroke_width=stroke, align="center",
                                   spacing=size // 5)
    w, h = int(box[2] - box[0] + 2 * pad), int(box[3] - box[1] + 2 * pad)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    origin = (int(pad - box[0]), int(pad - box[1]))
    if shadow:
        sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(sh).multiline_text((origin[0], origin[1] + size // 12), text, font=font,
                                          fill=_rgb(ink) + (110,), stroke_width=stroke,
                                          stroke_fill=_rgb(ink) + (110,), align="center",
                                          spacing=size // 5)
        img = Image.alpha_composite(img, sh.filter(ImageFilter.GaussianBlur(size / 20)))
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(layer).multiline_text(origin, text, font=font, fill=_rgb(fill) + (255,),
                                         stroke_width=stroke, stroke_fill=_rgb(ink) + (255,),
                                         align="center", spacing=size // 5)
    return Image.alpha_composite(img, layer)


def paste_center(base, img, cx, cy):
    """Composites img onto base (both Pillow RGBA) centred at (cx, cy)."""
    x, y = int(round(cx - img.width / 2)), int(round(cy - img.height / 2))
    base.alpha_composite(img, (max(0, x), max(0, y)),
                         (max(0, -x), max(0, -y)))
    return base
