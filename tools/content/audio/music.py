"""The three background tunes: short original loops, built note by note with
sox synth (melody, chords, bass and a light beat), 8 bars each.

    two-times-better   home and model selection: bright, C major
    new-happy-friends  spa, makeup, dress-up: bouncy, F major
    back-on-track      share screen: a little fanfare, G major
"""

import os
import re

from . import tools

BITRATE = 64

# The scene each tune is written for (the first one that plays it); the
# browser build sends a tune with that scene's part of the pack.
SCENES = {
    "two-times-better": "home",
    "new-happy-friends": "spa",
    "back-on-track": "share",
}

# Melodies: per bar, (note, length in eighths); "R" is a rest. Each bar has 8.
TUNES = {
    "two-times-better": {
        "bpm": 128,
        "chords": ["C", "G", "Am", "F", "C", "G", "F", "C"],
        "melody": [
            [("E5", 1), ("G5", 1), ("C6", 2), ("G5", 1), ("E5", 1), ("G5", 2)],
            [("D5", 1), ("G5", 1), ("B5", 2), ("A5", 1), ("G5", 1), ("D5", 2)],
            [("C5", 1), ("E5", 1), ("A5", 2), ("G5", 1), ("E5", 1), ("A5", 2)],
            [("F5", 2), ("E5", 1), ("D5", 1), ("C5", 2), ("R", 2)],
            [("E5", 1), ("G5", 1), ("C6", 1), ("D6", 1), ("E6", 2), ("D6", 1), ("C6", 1)],
            [("B5", 2), ("A5", 1), ("G5", 1), ("D6", 2), ("B5", 2)],
            [("A5", 1), ("C6", 1), ("A5", 1), ("F5", 1), ("G5", 2), ("E5", 1), ("D5", 1)],
            [("C5", 4), ("R", 2), ("G4", 1), ("B4", 1)],
        ],
    },
    "new-happy-friends": {
        "bpm": 112,
        "chords": ["F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C"],
        "melody": [
            [("C5", 1), ("F5", 1), ("A5", 1), ("F5", 1), ("C6", 2), ("A5", 2)],
            [("D5", 1), ("F5", 1), ("A5", 1), ("D6", 1), ("C6", 2), ("A5", 2)],
            [("Bb4", 1), ("D5", 1), ("F5", 1), ("Bb5", 1), ("A5", 2), ("G5", 2)],
            [("G5", 1), ("E5", 1), ("C5", 1), ("E5", 1), ("G5", 4)],
            [("A5", 2), ("C6", 1), ("A5", 1), ("F5", 2), ("A5", 2)],
            [("F5", 1), ("A5", 1), ("D6", 2), ("C6", 1), ("A5", 1), ("F5", 2)],
            [("G5", 1), ("Bb5", 1), ("D6", 1), ("Bb5", 1), ("A5", 1), ("G5", 1), ("F5", 1), ("E5", 1)],
            [("F5", 4), ("R", 2), ("C5", 2)],
        ],
    },
    "back-on-track": {
        "bpm": 124,
        "chords": ["G", "Em", "C", "D", "G", "Em", "C", "D"],
        "melody": [
            [("G5", 2), ("B5", 1), ("D6", 1), ("G6", 2), ("D6", 2)],
            [("E5", 1), ("G5", 1), ("B5", 2), ("E6", 2), ("B5", 2)],
            [("C6", 1), ("B5", 1), ("A5", 1), ("G5", 1), ("E5", 2), ("G5", 2)],
            [("F#5", 1), ("A5", 1), ("D6", 2), ("C6", 1), ("B5", 1), ("A5", 2)],
            [("B5", 1), ("D6", 1), ("G6", 2), ("F#6", 1), ("E6", 1), ("D6", 2)],
            [("E6", 2), ("D6", 1), ("B5", 1), ("G5", 2), ("B5", 2)],
            [("C6", 1), ("E6", 1), ("D6", 1), ("C6", 1), ("B5", 1), ("A5", 1), ("G5", 1), ("A5", 1)],
            [("G5", 4), ("R", 2), ("D5", 1), ("F#5", 1)],
        ],
    },
}

CHORD_NOTES = {
    "C": ["C4", "E4", "G4"], "G": ["B3", "D4", "G4"], "Am": ["C4", "E4", "A4"],
    "F": ["C4", "F4", "A4"], "Dm": ["D4", "F4", "A4"], "Bb": ["Bb3", "D4", "F4"],
    "Gm": ["Bb3", "D4", "G4"], "Em": ["B3", "E4", "G4"], "D": ["A3", "D4", "F#4"],
}
ROOT = {"C": "C3", "G": "G2", "Am": "A2", "F": "F2", "Dm": "D3", "Bb": "Bb2",
        "Gm": "G2", "Em": "E3", "D": "D3"}
SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(note):
    m = re.fullmatch(r"([A-G])([#b]?)(\d)", note)
    assert m, note
    semis = SEMITONE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    midi = 12 * (int(m.group(3)) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def transpose(note, octaves):
    return note[:-1] + str(int(note[-1]) + octaves)


class Track:
    """A sequence of notes written as one clip per distinct note and joined."""

    def __init__(self, work, name):
        self.work = work
        self.name = name
        self.parts = []
        self.cache = {}

    def clip(self, key, seconds, gens, effects, channels=1):
        if key not in self.cache:
            path = os.path.join(self.work, "%s_%d.wav" % (self.name, len(self.cache)))
            tools.sox_synth(path, seconds, gens, effects, channels)
            self.cache[key] = path
        self.parts.append(self.cache[key])

    def rest(self, seconds):
        self.clip(("rest", seconds), seconds, ["sine", "0"], ["vol", "0"])

    def write(self, out):
        return tools.sox_concat(out, self.parts)


def _build_tune(tune):
    def build(wav, work):
        eighth = 60.0 / tune["bpm"] / 2
        bar = 8 * eighth

        lead = Track(work, "lead")
        for notes in tune["melody"]:
            assert sum(n for _, n in notes) == 8
            for note, n in notes:
                d = n * eighth
                if note == "R":
                    lead.rest(d)
                else:
                    lead.clip((note, n), d, ["pluck", "%.2f" % freq(note), "sine", "%.2f" % freq(note)],
                              ["fade", "q", "0.005", "%.4f" % d, "%.4f" % min(d * 0.6, 0.15)],
                              channels=2)

        pad = Track(work, "pad")
        bass = Track(work, "bass")
        for chord in tune["chords"]:
            notes = CHORD_NOTES[chord]
            half = bar / 2
            # The chord is struck twice per bar.
            for _ in range(2):
                pad.clip((chord,), half, [g for n in notes for g in ("triangle", "%.2f" % freq(n))],
                         ["fade", "q", "0.04", "%.4f" % half, "0.12"], channels=3)
            root = ROOT[chord]
            quarter = 2 * eighth
            for step, note in enumerate([root, transpose(root, 1), root, transpose(root, 1)]):
                bass.clip((note, step % 2), quarter, ["sine", "%.2f" % freq(note)],
                          ["fade", "q", "0.01", "%.4f" % quarter, "%.4f" % (quarter * 0.5)])

        beat = Track(work, "beat")
        for _ in tune["chords"]:
            for i in range(8):
                if i % 4 == 0:
                    beat.clip(("kick",), eighth, ["sine", "130-45"],
                              ["fade", "q", "0.002", "%.4f" % eighth, "%.4f" % (eighth * 0.8)])
                elif i % 2 == 1:
                    beat.clip(("hat",), eighth, ["whitenoise"],
                              ["highpass", "7000", "fade", "q", "0.001", "%.4f" % eighth,
                               "%.4f" % (eighth * 0.9), "vol", "0.5"])
                else:
                    beat.rest(eighth)

        tracks = [(lead.write(os.path.join(work, "lead.wav")), 0.9),
                  (pad.write(os.path.join(work, "pad.wav")), 0.35),
                  (bass.write(os.path.join(work, "bass.wav")), 0.7),
                  (beat.write(os.path.join(work, "beat.wav")), 0.4)]
        tools.sox_mix(wav, tracks, ["trim", "0", "%.4f" % (bar * len(tune["chords"])), "norm", "-3"])
    return build


def jobs():
    return [("Sound/BG/%s.mp3" % name, _build_tune(tune)) for name, tune in sorted(TUNES.items())]
