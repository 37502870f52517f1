"""The model's voice lines: one bright female voice saying the word of the
file name ("Sound/Model/female_vemi_<word>_ovalo.mp3")."""

import os

from . import tools

VOICE = ["-v", "en-us+f3", "-p", "70", "-s", "150"]

# file word -> what she says
LINES = {
    "alright": "All right!",
    "beautiful": "Beautiful!",
    "cool": "Cool!",
    "em": "Mmm-hmm!",
    "fantastic": "Fantastic!",
    "good": "Good!",
    "goodchoice": "Good choice!",
    "goodpick": "Good pick!",
    "giggle": "Hee hee hee!",
    "great": "Great!",
    "ilikeit": "I like it!",
    "iloveit": "I love it!",
    "nice": "Nice!",
    "notbad": "Not bad!",
    "pretty": "Pretty!",
    "trymore": "Try more!",
    "wah": "Wah!",
    "wonderful": "Wonderful!",
    "wow": "Wow!",
}


def _builder(text):
    def build(wav, work):
        raw = os.path.join(work, "voice.wav")
        tools.run(["espeak-ng"] + VOICE + ["-w", raw, text])
        # Trim the leading/trailing silence, brighten a little and leave
        # headroom so the lines sit level with the effects.
        tools.sox_effects(raw, wav, [
            "rate", str(tools.RATE),
            "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
            "treble", "+3", "norm", "-2", "pad", "0.02", "0.05"])
    return build


def jobs():
    return [("Sound/Model/female_vemi_%s_ovalo.mp3" % word, _builder(text))
            for word, text in sorted(LINES.items())]
