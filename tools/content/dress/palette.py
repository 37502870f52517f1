"""Colours of the dress-up pictures, in 0..255 RGB.

The model looks (skin, hair, iris, lips) and the outline ink come from the
pack's shared palette (style.py) so the dress-up girl is the same girl as in
the spa and makeup close-ups; garment colours are the palette's soft candy
tones plus a few deeper ones for contrast.
"""
import style as S


def _rgb(c):
    return tuple(round(v * 255) for v in c[:3])


OUTLINE = _rgb(S.OUTLINE)
LINE_WIDTH = 1.1              # outline half-width at dress-up scale (units)
WHITE = (255, 255, 255)

# model number -> colour
SKIN = {i + 1: _rgb(c) for i, c in enumerate(S.SKIN)}
HAIR = {i + 1: _rgb(c) for i, c in enumerate(S.HAIR)}
EYES = {1: _rgb(S.IRIS[0]), 2: _rgb(S.IRIS[2]), 3: _rgb(S.IRIS[1]), 4: _rgb(S.IRIS[5])}
try:  # the close-ups' own iris colours, so the girl keeps her eyes
    import faces as _F
    EYES.update({m["id"]: _rgb(m["iris"]) for m in _F.MODELS})
except (ImportError, AttributeError, KeyError):
    pass
LIPS = {m: _rgb(S.LIP) for m in (1, 2, 3, 4)}
LIPS[4] = (200, 96, 110)

PINK = (255, 166, 200)
ROSE = _rgb(S.ROSE)
PEACH = (255, 196, 160)
CORAL = _rgb(S.CORAL)
LEMON = (255, 226, 120)
ORANGE = (255, 170, 90)
MINT = (150, 224, 190)
TEAL = (90, 196, 196)
SKY = (150, 206, 250)
BLUE = (100, 140, 225)
LILAC = (200, 166, 240)
PURPLE = (156, 106, 206)
RED = (232, 84, 100)
CREAM = _rgb(S.CREAM)
DENIM = (96, 128, 186)
BROWN = (166, 112, 80)
BLACK = (84, 66, 86)
GOLD = _rgb(S.GOLD)
SILVER = (214, 218, 232)
