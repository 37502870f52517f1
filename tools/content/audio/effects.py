"""Sound effects, synthesised with sox: taps, pops, whooshes, sparkles,
water, the dryer's hum, brushing, the camera shutter.

Pick sounds are short; use sounds are steady clips that loop without a jump
(no fade in the middle, tiny fades at the ends against clicks).
"""

import os
import random

from . import tools

# Note frequencies (Hz) of the scales the pops and sparkles are built from.
NOTE = {
    "C5": 523.25, "D5": 587.33, "E5": 659.26, "G5": 783.99, "A5": 880.00,
    "C6": 1046.50, "D6": 1174.66, "E6": 1318.51, "G6": 1567.98, "A6": 1760.00,
    "C7": 2093.00,
}


def _p(work, name):
    return os.path.join(work, name + ".wav")


# --- building blocks ---------------------------------------------------------

def tap(freq, length=0.16, brightness=0.0):
    """A soft plucked tap."""
    def build(wav, work):
        tools.sox_synth(wav, length, ["pluck", "%.2f" % freq],
                        ["fade", "q", "0.002", "%.3f" % length, "%.3f" % (length * 0.7),
                         "treble", "%+.1f" % brightness, "norm", "-3"])
    return build


def sweep(f0, f1, length, shape="sine", level=-3, extra=()):
    """A sliding tone: rising for a 'pick up', falling for a 'put away'."""
    def build(wav, work):
        tools.sox_synth(wav, length, [shape, "%.0f-%.0f" % (f0, f1)],
                        ["fade", "q", "0.005", "%.3f" % length, "%.3f" % (length * 0.5)]
                        + list(extra) + ["norm", str(level)])
    return build


def pop(f0, f1, ring):
    """A bubble pop followed by a small plucked ring."""
    def build(wav, work):
        a = tools.sox_synth(_p(work, "a"), 0.06, ["sine", "%.0f-%.0f" % (f0, f1)],
                            ["fade", "q", "0.003", "0.06", "0.03"])
        b = tools.sox_synth(_p(work, "b"), 0.2, ["pluck", "%.2f" % ring],
                            ["fade", "q", "0.002", "0.2", "0.15", "vol", "0.6"])
        tools.sox_concat(wav, [a, b], ["norm", "-3"])
    return build


def arpeggio(notes, step=0.07, ring=0.25, reverb=35, level=-3, shape="sine"):
    """Quick rising notes with a sparkly tail (chimes, stars, 'done')."""
    def build(wav, work):
        parts = []
        for i, n in enumerate(notes):
            gens = [shape, "%.2f" % NOTE[n]] if shape != "pluck" else ["pluck", "%.2f" % NOTE[n]]
            length = step if i < len(notes) - 1 else ring
            parts.append(tools.sox_synth(_p(work, "n%d" % i), length, gens,
                                         ["fade", "q", "0.003", "%.3f" % length,
                                          "%.3f" % (length * 0.6)]))
        tools.sox_concat(wav, parts, ["pad", "0", "0.3", "reverb", str(reverb),
                                      "fade", "q", "0", "-0", "0.2", "norm", str(level)])
    return build


def whoosh(f0, f1, length=0.4):
    """Air moving past: filtered noise swelling and fading over a faint glide."""
    def build(wav, work):
        tools.sox_synth(wav, length, ["pinknoise", "sine", "%.0f-%.0f" % (f0, f1)],
                        ["highpass", "500", "lowpass", "4000",
                         "fade", "h", "%.3f" % (length * 0.45), "%.3f" % length,
                         "%.3f" % (length * 0.5), "norm", "-4"], channels=2)
    return build


def steady(length, generators, effects, channels=1, level=-6):
    """A steady texture for looping use sounds."""
    def build(wav, work):
        tools.sox_synth(wav, length, generators,
                        list(effects) + ["fade", "q", "0.01", "%.3f" % length, "0.01",
                                         "norm", str(level)], channels=channels)
    return build


def shutter():
    """Camera: a sharp click, a short whirr, a second click."""
    def build(wav, work):
        click1 = tools.sox_synth(_p(work, "c1"), 0.035, ["whitenoise"],
                                 ["highpass", "1500", "fade", "q", "0.001", "0.035", "0.03"])
        gap = tools.silence(_p(work, "g"), 0.05)
        whirr = tools.sox_synth(_p(work, "w"), 0.09, ["square", "180-240"],
                                ["lowpass", "1200", "vol", "0.25", "fade", "q", "0.01", "0.09", "0.04"])
        click2 = tools.sox_synth(_p(work, "c2"), 0.05, ["whitenoise"],
                                 ["bandpass", "2500", "1500", "fade", "q", "0.001", "0.05", "0.045"])
        tools.sox_concat(wav, [click1, gap, whirr, click2], ["norm", "-2"])
    return build


def bubbles(seed, length=1.2):
    """Many tiny rising blips at random pitches (fixed seed): foam, froth."""
    def build(wav, work):
        rnd = random.Random(seed)
        parts = []
        t = 0.0
        i = 0
        while t < length:
            f = rnd.uniform(500, 1400)
            d = rnd.uniform(0.03, 0.06)
            gap = rnd.uniform(0.01, 0.07)
            parts.append(tools.sox_synth(_p(work, "b%d" % i), d,
                                         ["sine", "%.0f-%.0f" % (f, f * 1.6)],
                                         ["fade", "q", "0.003", "%.3f" % d, "%.3f" % (d * 0.6),
                                          "vol", "%.2f" % rnd.uniform(0.4, 1.0)]))
            parts.append(tools.silence(_p(work, "s%d" % i), gap))
            t += d + gap
            i += 1
        tools.sox_concat(wav, parts, ["trim", "0", "%.3f" % length, "norm", "-6"])
    return build


def ticks(freq, period, count):
    """Small metallic ticks at a steady pace (tweezers at work)."""
    def build(wav, work):
        tick = tools.sox_synth(_p(work, "t"), 0.03, ["sine", "%.0f" % freq, "sine", "%.0f" % (freq * 1.5)],
                               ["fade", "q", "0.001", "0.03", "0.028"], channels=2)
        rest = tools.silence(_p(work, "r"), period - 0.03)
        tools.sox_concat(wav, [tick, rest] * count, ["norm", "-6"])
    return build


# --- the pack ----------------------------------------------------------------

PENTA = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"]


def jobs():
    ui = {
        "button_common1": tap(NOTE["G5"]),
        "button_common2": tap(NOTE["C6"], brightness=3),
        "button_play": arpeggio(["C6", "E6", "G6", "C7"], step=0.06, ring=0.35),
        "button_next": sweep(500, 900, 0.14, extra=["tremolo", "30", "20"]),
        "button_previous": sweep(900, 500, 0.14, extra=["tremolo", "30", "20"]),
        "button_setting_in": whoosh(900, 300),
        "button_setting_out": whoosh(300, 900),
        "select_filtericon6": pop(400, 900, NOTE["E6"]),
        "button_camera": shutter(),
        # The close sound of the dress-up item panel (preloaded at start-up).
        "button_close": sweep(800, 350, 0.12),
    }
    dressup = {"select_filtericon%d" % (i + 1): pop(300 + 40 * i, 800 + 60 * i, NOTE[PENTA[i]])
               for i in range(8)}
    dressup["the stars flash"] = arpeggio(["E6", "G6", "A6", "C7", "A6", "C7"], step=0.055,
                                          ring=0.4, reverb=60)

    brushing = lambda f, rate: steady(1.2, ["pinknoise"], ["bandpass", str(f), "1200",
                                                           "tremolo", str(rate), "70"])
    makeup = {
        "eyeball_pick": sweep(400, 1000, 0.1),
        "eyeball_use": arpeggio(["G6", "C7"], step=0.06, ring=0.2),
        "eyeshadow_pick": tap(NOTE["E5"]),
        "eyeshadow_use": brushing(2500, 5),
        "eyeliner_pick": tap(NOTE["A5"]),
        "eyeliner_use": brushing(4000, 9),
        "eyelash_pick": tap(NOTE["D6"]),
        "eyelash_use": brushing(3200, 12),
        "blusher_pick": tap(NOTE["C5"]),
        "blusher_use": brushing(1500, 3),
        "lip_pick": pop(300, 700, NOTE["G5"]),
        "lip_use": steady(1.0, ["pinknoise", "sine", "950"], ["bandpass", "1000", "600",
                                                              "tremolo", "7", "60"], channels=2),
    }
    spa = {
        "showerhead_pick": tap(NOTE["D5"]),
        "showerhead_use2": steady(1.6, ["pinknoise"], ["highpass", "700", "lowpass", "6000",
                                                       "tremolo", "17", "25"]),
        "hairdry_pick": sweep(200, 500, 0.15, shape="square", extra=["lowpass", "1500"]),
        "hairdry_use_loop": steady(1.6, ["brownnoise", "sine", "118", "sine", "236"],
                                   ["lowpass", "2500", "tremolo", "40", "10"], channels=3),
        "cleansingmilk_pick": pop(250, 500, NOTE["C5"]),
        "cleansingmilk_use": steady(1.0, ["brownnoise"], ["lowpass", "900", "tremolo", "4", "80"]),
        "acnecream_pick": pop(350, 650, NOTE["E5"]),
        "acnecream_use": steady(1.0, ["brownnoise"], ["lowpass", "1200", "tremolo", "6", "70"]),
        "scrubcream_pick": pop(300, 600, NOTE["D5"]),
        "scrubcream_use": steady(1.2, ["whitenoise"], ["bandpass", "2500", "1500",
                                                       "tremolo", "8", "90"]),
        "mask_pick": pop(200, 450, NOTE["A5"]),
        "mask_use": steady(1.2, ["brownnoise"], ["lowpass", "700", "tremolo", "3", "60"]),
        "powder_pick": tap(NOTE["G5"], brightness=4),
        "powder_use": steady(1.2, ["pinknoise"], ["lowpass", "1400", "highpass", "200",
                                                  "tremolo", "2.5", "85"]),
        "shampoo_pick": pop(400, 800, NOTE["C6"]),
        "shampoo_use": bubbles("shampoo"),
        "acneneedle_pick": arpeggio(["A6"], ring=0.25, reverb=20),
        "tweezers_pick": ticks(3200, 0.12, 2),
        "tweezers_use": ticks(2800, 0.3, 4),
    }
    out = []
    for folder, table in (("Sound/UI", ui), ("Sound/Game/Dressup", dressup),
                          ("Sound/Game/Makeup", makeup), ("Sound/Game/SPA", spa)):
        for name, build in sorted(table.items()):
            out.append(("%s/%s.mp3" % (folder, name), build))
    return out
