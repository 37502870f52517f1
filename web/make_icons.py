#!/usr/bin/python3
"""Web app icons (192 and 512 pixels) cut from the content pack: the first
model girl's face on the game's pink, so the home-screen icon shows the
game without a picture of its own in the repository."""
import os
import sys

from PIL import Image

PINK = (255, 214, 232, 255)


def main():
    content, out = sys.argv[1], sys.argv[2]
    girl = Image.open(os.path.join(content, "content", "select", "select_1.png")).convert("RGBA")
    w, h = girl.size
    # The head fills the top of the picture: a square as wide as the
    # picture, starting a little below its top edge.
    top = int(h * 0.04)
    face = girl.crop((0, top, w, top + w))
    os.makedirs(out, exist_ok=True)
    for size in (192, 512):
        icon = Image.new("RGBA", (size, size), PINK)
        # Inside the safe zone of a maskable icon (the middle 80 %).
        inner = int(size * 0.8)
        icon.alpha_composite(face.resize((inner, inner), Image.LANCZOS), ((size - inner) // 2, (size - inner) // 2))
        icon.convert("RGB").save(os.path.join(out, "icon-%d.png" % size))


if __name__ == "__main__":
    main()
