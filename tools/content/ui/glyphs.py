"""White symbols drawn on the round UI buttons: arrows, play, gear, music
note, speaker, house, reset arrow, app grid, tick, cross, camera, photos,
bin. Each takes the
centre and a size s (the symbol fits in about s x s) and leaves its outline
path filled white and inked."""

import math

import style as S


def _finish(ctx, s, color=S.WHITE, ink=S.OUTLINE):
    S.fill(ctx, color)
    S.stroke(ctx, max(2.0, s / 16.0), ink)


def arrow(ctx, cx, cy, s, direction):
    """A fat rounded arrow pointing 'left', 'right', 'up' or 'down'."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate({"right": 0, "down": math.pi / 2, "left": math.pi, "up": -math.pi / 2}[direction])
    h = s / 2.0
    ctx.new_path()
    ctx.move_to(h, 0)
    ctx.line_to(0, -h * 0.9)
    ctx.line_to(0, -h * 0.4)
    ctx.line_to(-h * 0.9, -h * 0.4)
    ctx.line_to(-h * 0.9, h * 0.4)
    ctx.line_to(0, h * 0.4)
    ctx.line_to(0, h * 0.9)
    ctx.close_path()
    ctx.restore()
    _finish(ctx, s)


def play(ctx, cx, cy, s):
    h = s / 2.0
    ctx.new_path()
    ctx.move_to(cx - h * 0.6, cy - h * 0.85)
    ctx.line_to(cx + h * 0.95, cy)
    ctx.line_to(cx - h * 0.6, cy + h * 0.85)
    ctx.close_path()
    _finish(ctx, s)


def gear(ctx, cx, cy, s):
    r_out, r_in, teeth = s * 0.5, s * 0.36, 8
    ctx.new_path()
    for i in range(teeth * 2):
        a0 = i * math.pi / teeth
        r = r_out if i % 2 == 0 else r_in
        a1 = a0 + math.pi / teeth
        ctx.arc(cx, cy, r, a0 + 0.08, a1 - 0.08)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, s * 0.15, 2 * math.pi, 0)
    ctx.set_fill_rule(1)  # even-odd: the hole stays open
    _finish(ctx, s)
    ctx.set_fill_rule(0)


def music(ctx, cx, cy, s):
    """Two joined eighth notes."""
    h = s / 2.0
    ctx.new_path()
    S.ellipse(ctx, cx - h * 0.45, cy + h * 0.55, h * 0.32, h * 0.24, -0.4)
    S.ellipse(ctx, cx + h * 0.55, cy + h * 0.4, h * 0.32, h * 0.24, -0.4)
    ctx.new_sub_path()
    ctx.move_to(cx - h * 0.2, cy + h * 0.5)
    ctx.line_to(cx - h * 0.2, cy - h * 0.6)
    ctx.line_to(cx + h * 0.8, cy - h * 0.85)
    ctx.line_to(cx + h * 0.8, cy + h * 0.35)
    ctx.line_to(cx + h * 0.62, cy + h * 0.35)
    ctx.line_to(cx + h * 0.62, cy - h * 0.5)
    ctx.line_to(cx - h * 0.02, cy - h * 0.32)
    ctx.line_to(cx - h * 0.02, cy + h * 0.5)
    ctx.close_path()
    ctx.set_fill_rule(0)
    _finish(ctx, s)


def speaker(ctx, cx, cy, s):
    """A loudspeaker with two sound waves: the sound effects."""
    h = s / 2.0
    ctx.new_path()
    ctx.move_to(cx - h * 0.85, cy - h * 0.3)
    ctx.line_to(cx - h * 0.45, cy - h * 0.3)
    ctx.line_to(cx + h * 0.05, cy - h * 0.78)
    ctx.line_to(cx + h * 0.05, cy + h * 0.78)
    ctx.line_to(cx - h * 0.45, cy + h * 0.3)
    ctx.line_to(cx - h * 0.85, cy + h * 0.3)
    ctx.close_path()
    _finish(ctx, s)
    for r in (0.42, 0.75):
        ctx.new_path()
        ctx.arc(cx + h * 0.1, cy, h * r, -0.8, 0.8)
        ctx.set_line_width(s / 9.0 + 3)
        S.set_color(ctx, S.OUTLINE)
        ctx.stroke_preserve()
        ctx.set_line_width(s / 9.0)
        S.set_color(ctx, S.WHITE)
        ctx.stroke()


def slash(ctx, cx, cy, s):
    """A red 'off' bar across the button."""
    h = s / 2.0
    ctx.new_path()
    ctx.move_to(cx - h, cy - h)
    ctx.line_to(cx + h, cy + h)
    ctx.set_line_width(s / 6.0 + 4)
    S.set_color(ctx, S.OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(s / 6.0)
    S.set_color(ctx, S.ROSE)
    ctx.stroke()


def house(ctx, cx, cy, s):
    h = s / 2.0
    ctx.new_path()
    ctx.move_to(cx, cy - h * 0.95)
    ctx.line_to(cx + h * 0.95, cy - h * 0.05)
    ctx.line_to(cx + h * 0.65, cy - h * 0.05)
    ctx.line_to(cx + h * 0.65, cy + h * 0.85)
    ctx.line_to(cx + h * 0.2, cy + h * 0.85)
    ctx.line_to(cx + h * 0.2, cy + h * 0.35)
    ctx.line_to(cx - h * 0.2, cy + h * 0.35)
    ctx.line_to(cx - h * 0.2, cy + h * 0.85)
    ctx.line_to(cx - h * 0.65, cy + h * 0.85)
    ctx.line_to(cx - h * 0.65, cy - h * 0.05)
    ctx.line_to(cx - h * 0.95, cy - h * 0.05)
    ctx.close_path()
    _finish(ctx, s)


def reset(ctx, cx, cy, s):
    """A circular arrow: start again."""
    r, w = s * 0.34, s * 0.16
    a0, a1 = math.radians(-80), math.radians(200)
    ctx.new_path()
    ctx.arc(cx, cy, r + w / 2, a0, a1)
    ctx.arc_negative(cx, cy, r - w / 2, a1, a0)
    ctx.close_path()
    _finish(ctx, s)
    # Arrow head at the open end, pointing along the ring (clockwise).
    ex, ey = cx + r * math.cos(a0), cy + r * math.sin(a0)
    tx, ty = -math.sin(a0), math.cos(a0)     # tangent, clockwise on screen
    nx, ny = math.cos(a0), math.sin(a0)      # outward normal
    ctx.new_path()
    ctx.move_to(ex + nx * w * 1.4, ey + ny * w * 1.4)
    ctx.line_to(ex - nx * w * 1.4, ey - ny * w * 1.4)
    ctx.line_to(ex - tx * w * 1.7, ey - ty * w * 1.7)
    ctx.close_path()
    _finish(ctx, s)


def app_grid(ctx, cx, cy, s):
    """Four rounded tiles: 'more games'."""
    q = s * 0.4
    ctx.new_path()
    for dx in (-1, 1):
        for dy in (-1, 1):
            S.rounded_rect(ctx, cx + dx * s * 0.25 - q / 2, cy + dy * s * 0.25 - q / 2, q, q, q * 0.3)
    _finish(ctx, s)


def tick(ctx, cx, cy, s):
    h = s / 2.0
    ctx.new_path()
    ctx.move_to(cx - h * 0.8, cy)
    ctx.line_to(cx - h * 0.2, cy + h * 0.6)
    ctx.line_to(cx + h * 0.85, cy - h * 0.6)
    ctx.set_line_width(s * 0.28 + 4)
    S.set_color(ctx, S.OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(s * 0.28)
    S.set_color(ctx, S.WHITE)
    ctx.stroke()


def cross(ctx, cx, cy, s):
    h = s * 0.4
    for sx in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx - h * sx, cy - h)
        ctx.line_to(cx + h * sx, cy + h)
        ctx.set_line_width(s * 0.26 + 4)
        S.set_color(ctx, S.OUTLINE)
        ctx.stroke()
    for sx in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx - h * sx, cy - h)
        ctx.line_to(cx + h * sx, cy + h)
        ctx.set_line_width(s * 0.26)
        S.set_color(ctx, S.WHITE)
        ctx.stroke()


def camera(ctx, cx, cy, s):
    h = s / 2.0
    ctx.new_path()
    S.rounded_rect(ctx, cx - h, cy - h * 0.5, s, h * 1.4, h * 0.25)
    ctx.move_to(cx - h * 0.35, cy - h * 0.5)
    ctx.line_to(cx - h * 0.2, cy - h * 0.8)
    ctx.line_to(cx + h * 0.3, cy - h * 0.8)
    ctx.line_to(cx + h * 0.45, cy - h * 0.5)
    ctx.close_path()
    _finish(ctx, s)
    ctx.new_path()
    ctx.arc(cx, cy + h * 0.18, h * 0.42, 0, 2 * math.pi)
    S.fill(ctx, S.SKY)
    S.stroke(ctx, max(2.0, s / 16.0))
    S.gloss(ctx, cx - h * 0.12, cy + h * 0.05, h * 0.12, h * 0.08)
    ctx.new_path()
    ctx.arc(cx + h * 0.7, cy - h * 0.25, h * 0.1, 0, 2 * math.pi)
    S.fill(ctx, S.ROSE, preserve=False)


def photos(ctx, cx, cy, s):
    """Two stacked snapshots, the front one with a hill and a sun: the album."""
    h = s / 2.0
    ctx.save()
    ctx.translate(cx + h * 0.12, cy - h * 0.1)
    ctx.rotate(0.22)
    ctx.new_path()
    S.rounded_rect(ctx, -h * 0.78, -h * 0.62, h * 1.56, h * 1.24, h * 0.12)
    _finish(ctx, s, color=S.LEMON)
    ctx.restore()
    ctx.save()
    ctx.translate(cx - h * 0.1, cy + h * 0.1)
    ctx.rotate(-0.12)
    ctx.new_path()
    S.rounded_rect(ctx, -h * 0.8, -h * 0.64, h * 1.6, h * 1.28, h * 0.12)
    _finish(ctx, s)
    ctx.new_path()
    ctx.move_to(-h * 0.62, h * 0.46)
    ctx.line_to(-h * 0.2, -h * 0.08)
    ctx.line_to(h * 0.12, h * 0.22)
    ctx.line_to(h * 0.32, h * 0.02)
    ctx.line_to(h * 0.62, h * 0.46)
    ctx.close_path()
    S.fill(ctx, S.MINT_DEEP)
    S.stroke(ctx, max(1.5, s / 24.0))
    ctx.new_path()
    ctx.arc(h * 0.36, -h * 0.3, h * 0.15, 0, 2 * math.pi)
    S.fill(ctx, S.GOLD)
    S.stroke(ctx, max(1.5, s / 24.0))
    ctx.restore()


def bin(ctx, cx, cy, s):
    """A rubbish bin with its lid: delete."""
    h = s / 2.0
    ctx.new_path()
    ctx.move_to(cx - h * 0.62, cy - h * 0.45)
    ctx.line_to(cx + h * 0.62, cy - h * 0.45)
    ctx.line_to(cx + h * 0.5, cy + h * 0.9)
    ctx.line_to(cx - h * 0.5, cy + h * 0.9)
    ctx.close_path()
    _finish(ctx, s)
    for dx in (-0.25, 0.0, 0.25):
        ctx.new_path()
        ctx.move_to(cx + h * dx, cy - h * 0.25)
        ctx.line_to(cx + h * dx * 0.9, cy + h * 0.7)
        S.stroke(ctx, max(2.0, s / 14.0))
    ctx.new_path()
    S.rounded_rect(ctx, cx - h * 0.8, cy - h * 0.75, h * 1.6, h * 0.26, h * 0.1)
    S.rounded_rect(ctx, cx - h * 0.22, cy - h * 0.95, h * 0.44, h * 0.24, h * 0.08)
    _finish(ctx, s)
