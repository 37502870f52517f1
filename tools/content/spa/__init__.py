"""Spa scene content: the four spa armatures, the pre-filled `_erase`
pictures and `_brush` pictures of the treatment, froth, water drops, every
shelf tool's pictures and the tool table "content/spa/ToolConfig.plist"."""

from . import export, overlays, tools


def generate(out_dir):
    overlays.generate(out_dir)
    tools.generate(out_dir)
    export.generate(out_dir)
