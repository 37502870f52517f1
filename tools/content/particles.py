"""The six particle effects under "plist/" (the particle-designer key set of
docs/formats/particles.md) and the small pictures their particles show,
stored beside them (a particle file names its picture relative to its own
folder).

    snow fly               home: snowflakes drifting down from above the screen, endless
    snowclick              model selection: a fountain of sparkles up over the tapped model
    shower1                spa: the spray of the spray bottle and the shower, landing just below
    dryer                  spa: curls of warm air blown out of the hair dryer to the left
    colored star blinking  dress-up: coloured stars twinkling around the model
    flower fall            share screen: petals falling (the scene limits emission to 3 s)
"""

import math

import style as S
import plistxml

# Blend factors: textures are uploaded premultiplied, so "normal" blending is
# ONE / ONE_MINUS_SRC_ALPHA and glowing additive blending is ONE / ONE.
GL_ONE = 1
GL_ONE_MINUS_SRC_ALPHA = 771


def _texture_snowflake(path):
    """A six-armed flake: white with a soft blue rim, so it shows on a pale sky."""
    size = 64
    surf, ctx = S.new_canvas(size, size)
    c = size / 2
    S.soft_glow(ctx, c, c, c, S.SKY, alpha=0.35)

    def arms():
        for k in range(6):
            a = k * math.pi / 3
            x, y = c + math.cos(a) * 24, c + math.sin(a) * 24
            ctx.move_to(c, c)
            ctx.line_to(x, y)
            for side in (-1, 1):  # little branches
                bx, by = c + math.cos(a) * 14, c + math.sin(a) * 14
                ctx.move_to(bx, by)
                ctx.line_to(bx + math.cos(a + side * 0.8) * 7, by + math.sin(a + side * 0.8) * 7)

    arms()
    S.stroke(ctx, 6.5, S.SKY_DEEP)
    arms()
    S.stroke(ctx, 3.2, S.WHITE)
    ctx.arc(c, c, 5, 0, 2 * math.pi)
    S.fill(ctx, S.WHITE)
    S.stroke(ctx, 1.5, S.SKY_DEEP)
    S.save_png(surf, path)


def _texture_sparkle(path):
    size = 64
    surf, ctx = S.new_canvas(size, size)
    S.soft_glow(ctx, 32, 32, 30, S.WHITE, alpha=0.6)
    S.sparkle(ctx, 32, 32, 30, S.WHITE)
    S.save_png(surf, path)


def _texture_drop(path):
    w, h = 32, 48
    surf, ctx = S.new_canvas(w, h)
    ctx.move_to(16, 3)
    ctx.curve_to(22, 16, 28, 24, 28, 32)
    ctx.curve_to(28, 40, 22, 45, 16, 45)
    ctx.curve_to(10, 45, 4, 40, 4, 32)
    ctx.curve_to(4, 24, 10, 16, 16, 3)
    ctx.close_path()
    S.fill_shaded(ctx, S.hex_color("#bfe6ff"), 16, 32, 14, light=0.6, shade=0.1)
    S.stroke(ctx, 1.6, S.SKY_DEEP)
    S.gloss(ctx, 11, 31, 2.5, 5, alpha=0.9, angle=0.3)
    S.save_png(surf, path)


def _texture_puff(path):
    """A curl of warm air: two white swirl strokes with a peach rim."""
    size = 64
    surf, ctx = S.new_canvas(size, size)

    def swirls():
        for dy, r in ((-10, 12), (12, 9)):
            ctx.new_sub_path()
            ctx.move_to(6, 32 + dy)
            ctx.curve_to(24, 32 + dy - r, 40, 32 + dy - r, 46, 32 + dy)
            ctx.arc(46, 32 + dy + r * 0.5, r * 0.5, -math.pi / 2, math.pi * 0.9)

    swirls()
    S.stroke(ctx, 7, S.PEACH_DEEP)
    swirls()
    S.stroke(ctx, 3.5, S.WHITE)
    S.save_png(surf, path)


def _texture_star(path):
    size = 64
    surf, ctx = S.new_canvas(size, size)
    S.soft_glow(ctx, 32, 32, 31, S.WHITE, alpha=0.5)
    S.star_path(ctx, 32, 33, 25, 11)
    # White star: the particle colours tint it.
    S.fill_shaded(ctx, S.WHITE, 32, 33, 25, light=0.0, shade=0.12)
    S.stroke(ctx, 2.2, S.with_alpha(S.OUTLINE, 0.55))
    S.save_png(surf, path)


def _texture_petal(path):
    w, h = 48, 56
    surf, ctx = S.new_canvas(w, h)
    ctx.move_to(24, 52)
    ctx.curve_to(4, 40, 2, 14, 16, 5)
    ctx.curve_to(20, 10, 22, 10, 24, 8)
    ctx.curve_to(26, 10, 28, 10, 32, 5)
    ctx.curve_to(46, 14, 44, 40, 24, 52)
    ctx.close_path()
    # Near-white petal so that the particle colours give it its pink.
    S.fill_shaded(ctx, S.hex_color("#fff4f8"), 24, 28, 24, light=0.4, shade=0.12)
    S.stroke(ctx, 1.8, S.hex_color("#f2b8cc"))
    ctx.move_to(24, 48)
    ctx.curve_to(22, 36, 23, 24, 24, 14)
    S.stroke(ctx, 1.2, S.with_alpha(S.hex_color("#f2b8cc"), 0.8))
    S.save_png(surf, path)


def _color(prefix, rgba):
    return {prefix + "Red": rgba[0], prefix + "Green": rgba[1],
            prefix + "Blue": rgba[2], prefix + "Alpha": rgba[3]}


def _effect(texture, *, max_particles, duration, life, life_var, angle, angle_var,
            speed, speed_var, gravity=(0.0, 0.0), source_var=(0.0, 0.0),
            start_size, start_size_var, finish_size, finish_size_var=0.0,
            spin_start=0.0, spin_start_var=0.0, spin_end=0.0, spin_end_var=0.0,
            start_color, start_color_var=(0, 0, 0, 0), finish_color, finish_color_var=(0, 0, 0, 0),
            radial=0.0, radial_var=0.0, tangential=0.0, tangential_var=0.0,
            additive=False, emission_rate=None):
    d = {
        "configName": texture.rsplit(".", 1)[0],
        "emitterType": 0,
        "maxParticles": max_particles,
        "duration": duration,
        "particleLifespan": life,
        "particleLifespanVariance": life_var,
        "angle": angle,
        "angleVariance": angle_var,
        "speed": speed,
        "speedVariance": speed_var,
        "gravityx": gravity[0],
        "gravityy": gravity[1],
        "radialAcceleration": radial,
        "radialAccelVariance": radial_var,
        "tangentialAcceleration": tangential,
        "tangentialAccelVariance": tangential_var,
        "sourcePositionx": 0.0,
        "sourcePositiony": 0.0,
        "sourcePositionVariancex": source_var[0],
        "sourcePositionVariancey": source_var[1],
        "startParticleSize": start_size,
        "startParticleSizeVariance": start_size_var,
        "finishParticleSize": finish_size,
        "finishParticleSizeVariance": finish_size_var,
        "rotationStart": spin_start,
        "rotationStartVariance": spin_start_var,
        "rotationEnd": spin_end,
        "rotationEndVariance": spin_end_var,
        "blendFuncSource": GL_ONE,
        "blendFuncDestination": GL_ONE if additive else GL_ONE_MINUS_SRC_ALPHA,
        "textureFileName": texture,
        # Radial-mode keys, unused by these gravity emitters but part of the set.
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0,
        "minRadiusVariance": 0.0, "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    }
    if emission_rate is not None:
        d["emissionRate"] = emission_rate
    d.update(_color("startColor", start_color))
    d.update(_color("startColorVariance", start_color_var))
    d.update(_color("finishColor", finish_color))
    d.update(_color("finishColorVariance", finish_color_var))
    return d


EFFECTS = {
    # Endless snow over the whole width; flakes need ~14 s to cross the screen.
    "snow fly": _effect(
        "snowflake.png", max_particles=70, duration=-1, life=15, life_var=2,
        angle=270, angle_var=12, speed=70, speed_var=20, gravity=(6, -4), source_var=(380, 10),
        start_size=26, start_size_var=12, finish_size=18, finish_size_var=6,
        spin_start=0, spin_start_var=180, spin_end=180, spin_end_var=180,
        start_color=(1, 1, 1, 0.95), finish_color=(1, 1, 1, 0.6), emission_rate=4.5),
    # The scene bursts it at the picture's centre, which lies at or below the
    # bottom of the screen (the pictures are tall, centred low), so the
    # sparkles shoot upwards and reach the girl's face within the half second
    # before the fade darkens the scene.
    "snowclick": _effect(
        "sparkle.png", max_particles=90, duration=0.25, life=0.9, life_var=0.2,
        angle=90, angle_var=25, speed=1000, speed_var=150, gravity=(0, -900), source_var=(80, 20),
        start_size=44, start_size_var=14, finish_size=6,
        spin_start=0, spin_start_var=90, spin_end=180, spin_end_var=90,
        start_color=(1, 0.85, 0.95, 1), start_color_var=(0, 0.15, 0.05, 0),
        finish_color=(1, 1, 1, 0), additive=True, emission_rate=360),
    # Spray leaving the spray nozzle or the shower head downwards in a
    # widening cone of fine drops leaning a little to the left, away from the
    # bottle's body (the nozzle points left), falling onto the face or hair
    # the tool is held over (at most ~100 units below) and fading there,
    # where the water also washes, instead of falling through the girl to
    # the floor or hanging as a column at the nozzle.
    "shower1": _effect(
        "drop.png", max_particles=160, duration=-1, life=0.42, life_var=0.06,
        angle=258, angle_var=14, speed=140, speed_var=30, gravity=(0, -300), source_var=(5, 3),
        start_size=9, start_size_var=3, finish_size=17, finish_size_var=4,
        start_color=(0.85, 0.95, 1, 1), finish_color=(0.8, 0.92, 1, 0.2), emission_rate=300),
    # Warm air blown out to the left, growing and fading.
    "dryer": _effect(
        "puff.png", max_particles=50, duration=-1, life=0.7, life_var=0.15,
        angle=180, angle_var=12, speed=220, speed_var=40, source_var=(4, 10),
        start_size=22, start_size_var=6, finish_size=56, finish_size_var=12,
        spin_start=0, spin_start_var=8, spin_end=0, spin_end_var=8,
        start_color=(1, 1, 1, 0.95), finish_color=(1, 0.95, 0.9, 0), emission_rate=40),
    # Stars of every colour appearing over the model's whole figure.
    "colored star blinking": _effect(
        "star.png", max_particles=40, duration=0.6, life=1.2, life_var=0.4,
        angle=90, angle_var=180, speed=30, speed_var=20, source_var=(170, 300),
        start_size=48, start_size_var=16, finish_size=8,
        spin_start=0, spin_start_var=45, spin_end=180, spin_end_var=90,
        start_color=(0.75, 0.55, 0.75, 1), start_color_var=(0.25, 0.45, 0.25, 0),
        finish_color=(1, 0.9, 1, 0), emission_rate=60),
    # Petals tumbling down over the whole width (the scene sets 3 s of emission).
    "flower fall": _effect(
        "petal.png", max_particles=60, duration=3, life=12, life_var=2,
        angle=270, angle_var=10, speed=75, speed_var=25, gravity=(12, -18), source_var=(360, 20),
        start_size=40, start_size_var=12, finish_size=34, finish_size_var=8,
        spin_start=0, spin_start_var=180, spin_end=360, spin_end_var=240,
        start_color=(1, 0.72, 0.84, 1), start_color_var=(0, 0.12, 0.1, 0),
        finish_color=(1, 0.8, 0.9, 0.85), emission_rate=18),
}

TEXTURES = {
    "snowflake.png": _texture_snowflake,
    "sparkle.png": _texture_sparkle,
    "drop.png": _texture_drop,
    "puff.png": _texture_puff,
    "star.png": _texture_star,
    "petal.png": _texture_petal,
}


def generate(out_dir):
    folder = out_dir / "plist"
    for name, draw in sorted(TEXTURES.items()):
        draw(folder / name)
    for name, effect in sorted(EFFECTS.items()):
        plistxml.write(effect, folder / (name + ".plist"))
