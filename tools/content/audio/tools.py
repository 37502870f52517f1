"""Thin wrappers over sox, espeak-ng and lame used by the sound builders."""

import os
import pathlib
import subprocess

RATE = 44100  # pluck needs 44.1 kHz; lame resamples to 22.05 kHz
BITRATE = 48  # kbit/s for effects and voices: short, small, clear enough


def run(args):
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise RuntimeError("%s failed: %s\n%s" % (args[0], " ".join(args),
                                                  done.stderr.decode("utf-8", "replace")))


def sox_synth(out, seconds, generators, effects=(), channels=1):
    """One synthesised clip: `generators` are sox synth arguments (several
    generators make a chord: one channel each, mixed down to mono).
    -R keeps the noise generators repeatable."""
    n = max(1, channels)
    args = ["sox", "-R", "-c", str(n), "-r", str(RATE), "-n", "-c", "1", "-b", "16", out,
            "synth", "%.4f" % seconds] + list(generators)
    if n > 1:
        args += ["remix", "-"]
    args += list(effects)
    run(args)
    return out


def sox_concat(out, parts, effects=()):
    run(["sox", "-R"] + list(parts) + ["-b", "16", out] + list(effects))
    return out


def sox_mix(out, parts_with_volume, effects=()):
    """Mix clips (path, volume) into one; the shorter ones are padded."""
    args = ["sox", "-R", "-m"]
    for path, volume in parts_with_volume:
        args += ["-v", "%.3f" % volume, path]
    run(args + ["-b", "16", out] + list(effects))
    return out


def sox_effects(src, out, effects):
    run(["sox", "-R", src, "-b", "16", out] + list(effects))
    return out


def silence(out, seconds):
    return sox_synth(out, seconds, ["sine", "0"], ["vol", "0"])


def encode_mp3(wav, mp3, bitrate):
    mp3 = pathlib.Path(mp3)
    mp3.parent.mkdir(parents=True, exist_ok=True)
    tmp = str(mp3) + ".part"
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate),
         "--resample", "22.05", "--tt", mp3.stem, wav, tmp])
    os.replace(tmp, mp3)
