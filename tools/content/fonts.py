"""The game's rounded font (Debian's fonts-comfortaa) copied into the pack
under "fonts/", with its licence (SIL Open Font License), which must travel
with the font. Pictures with lettering are drawn with the same font."""

import functools
import gzip
import pathlib
import shutil
import subprocess

FONT_FILE = "Comfortaa-Bold.ttf"
PACKAGE = "fonts-comfortaa"


@functools.lru_cache(maxsize=None)
def font_path():
    """Where the system keeps the font (asked from fontconfig, not assumed)."""
    out = subprocess.run(["fc-match", "-f", "%{file}", "Comfortaa:bold"],
                         check=True, capture_output=True, text=True).stdout.strip()
    path = pathlib.Path(out)
    if path.name != FONT_FILE:
        raise RuntimeError("the Comfortaa font is not installed (package %s)" % PACKAGE)
    return path


def _package_docs():
    out = subprocess.run(["dpkg", "-L", PACKAGE], check=True, capture_output=True, text=True).stdout
    return {pathlib.Path(p).name: pathlib.Path(p) for p in out.split() if "/doc/" in p}


def generate(out_dir):
    folder = out_dir / "fonts"
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(font_path(), folder / FONT_FILE)
    docs = _package_docs()
    licence = docs.get("OFL.txt.gz")
    if licence is None:
        raise RuntimeError("the licence of %s is missing" % PACKAGE)
    with gzip.open(licence, "rb") as src:
        (folder / "OFL.txt").write_bytes(src.read())
    for name in ("FONTLOG.txt", "copyright"):
        if name in docs:
            shutil.copyfile(docs[name], folder / ("Comfortaa-" + name if name == "copyright" else name))
