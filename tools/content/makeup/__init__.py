"""Makeup scene content: the armature "ZEVA204_makeup", the hair and body
pictures of the four girls, the five painting tools, the refresh icon, the
full-face colour pictures and icons of every painted category, and the eye,
earring and necklace pictures."""

from . import export, items, paint, tools


def generate(out_dir):
    export.generate(out_dir)
    paint.generate(out_dir)
    items.generate(out_dir)
    tools.generate(out_dir)
