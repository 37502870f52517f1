"""Round candy buttons (a shaded disc, plum outline, gloss and a white
symbol) and the other small UI pictures."""

import math

import style as S
from . import glyphs

SIZE = 104  # every round button: comfortably larger than a child's fingertip


def round_button(path, color, glyph, size=SIZE, pressed=False, **kw):
    surf, ctx = S.new_canvas(size, size)
    c = size / 2.0
    r = c - 4
    S.drop_shadow(ctx, c, c + 3, r, r * 0.95, alpha=0.25)
    ctx.arc(c, c - (0 if pressed else 1.5), r - 1.5, 0, 2 * math.pi)
    base = S.darken(color, 0.12) if pressed else color
    S.fill_shaded(ctx, base, c, c, r, light=0.45, shade=0.15)
    S.stroke(ctx, S.outline_width(size))
    # Inner ring for a candy look.
    ctx.arc(c, c - 1.5, r - 9, 0, 2 * math.pi)
    S.stroke(ctx, 2.0, S.with_alpha(S.WHITE, 0.45))
    if glyph is not None:
        glyph(ctx, c, c - 1, size * 0.46, **kw)
    S.gloss(ctx, c - r * 0.42, c - r * 0.5, r * 0.22, r * 0.12, alpha=0.65, angle=-0.6)
    S.save_png(surf, path)


def overlay(path, draw, size=SIZE):
    """A transparent picture of the button's size with only a mark on it
    (a check box's cross, drawn over its background while selected)."""
    surf, ctx = S.new_canvas(size, size)
    draw(ctx, size / 2.0, size / 2.0, size)
    S.save_png(surf, path)


def selected_ring(ctx, cx, cy, size):
    """The 'chosen' mark of a check box: a golden ring with sparkles."""
    r = size / 2.0 - 3
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_line_width(6)
    S.set_color(ctx, S.GOLD)
    ctx.stroke()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    S.stroke(ctx, 1.5)
    S.sparkle(ctx, cx + r * 0.72, cy - r * 0.72, size * 0.14, S.WHITE)
    S.sparkle(ctx, cx - r * 0.8, cy + r * 0.6, size * 0.09, S.LEMON)


def pill_panel(path, w, h, color, border=S.PINK_DEEP, radius=None):
    """A rounded card used behind dialogs, the settings box and the item box."""
    surf, ctx = S.new_canvas(w, h)
    radius = radius or min(w, h) * 0.14
    S.drop_shadow(ctx, w / 2, h / 2 + 6, w / 2 - 4, h / 2 - 4, alpha=0.2)
    S.rounded_rect(ctx, 5, 5, w - 10, h - 14, radius)
    S.fill_linear(ctx, S.lighten(color, 0.35), color, 5, h - 9)
    S.stroke(ctx, S.outline_width(w, h))
    S.rounded_rect(ctx, 14, 14, w - 28, h - 32, radius * 0.75)
    ctx.set_dash([10, 8])
    S.stroke(ctx, 2.5, S.with_alpha(border, 0.8))
    ctx.set_dash([])
    S.save_png(surf, path)
