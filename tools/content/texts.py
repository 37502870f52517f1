"""The game's texts, one table per language (text/<tag>.json beside this
file), written into the pack as "text/<tag>.json" together with the fonts
that draw the letters the game's rounded Latin font lacks: Arabic from
Debian's fonts-noto-core, Japanese, Korean and Simplified Chinese from the
matching faces of fonts-noto-cjk. Each of those fonts is cut down with
fonttools to the letters its language's table uses, so that the pack carries
a few hundred glyphs instead of tens of thousands; their shaping tables
(Arabic joining forms, ligatures, marks, kerning) are kept for those letters.

Every table must give every text of the English one and no other; English
is the table the game falls back to."""

import functools
import gzip
import json
import pathlib
import shutil
import subprocess

from fontTools import subset
from fontTools.ttLib import TTFont

HERE = pathlib.Path(__file__).resolve().parent
TABLES = HERE / "text"
ENGLISH = "en"

# tag -> (fontconfig pattern, the face's family as fontconfig names it,
#         the file written into fonts/, the Debian package)
SCRIPT_FONTS = {
    "ar": ("Noto Sans Arabic:bold", "Noto Sans Arabic", "NotoSansArabic-Bold.ttf", "fonts-noto-core"),
    "ja": ("Noto Sans CJK JP:bold", "Noto Sans CJK JP", "NotoSansCJKjp-Bold.otf", "fonts-noto-cjk"),
    "ko": ("Noto Sans CJK KR:bold", "Noto Sans CJK KR", "NotoSansCJKkr-Bold.otf", "fonts-noto-cjk"),
    "zh-Hans": ("Noto Sans CJK SC:bold", "Noto Sans CJK SC", "NotoSansCJKsc-Bold.otf", "fonts-noto-cjk"),
}


def tables():
    """{tag: table} of every language, English first."""
    found = {p.stem: json.loads(p.read_text(encoding="utf-8")) for p in sorted(TABLES.glob("*.json"))}
    if ENGLISH not in found:
        raise RuntimeError("there is no English table")
    keys = set(found[ENGLISH]["texts"])
    for tag, table in found.items():
        if table.get("language") != tag:
            raise RuntimeError("text/%s.json names the language %r" % (tag, table.get("language")))
        texts = table.get("texts", {})
        missing, extra = keys - set(texts), set(texts) - keys
        if missing or extra:
            raise RuntimeError("text/%s.json: missing %s, not in English %s" % (tag, sorted(missing), sorted(extra)))
        for key, text in texts.items():
            if not isinstance(text, str) or not text.strip():
                raise RuntimeError("text/%s.json: %s is empty" % (tag, key))
    return dict(sorted(found.items(), key=lambda kv: (kv[0] != ENGLISH, kv[0])))


@functools.lru_cache(maxsize=None)
def _font_file(pattern, family):
    """The font file and face index of a pattern (asked from fontconfig, not assumed)."""
    out = subprocess.run(["fc-match", "-f", "%{file}\n%{index}\n%{family}", pattern],
                         check=True, capture_output=True, text=True).stdout.split("\n")
    path, index, families = pathlib.Path(out[0]), int(out[1] or 0), out[2]
    if family not in families.split(","):
        raise RuntimeError("the font %s is not installed (fontconfig offers %s)" % (family, families))
    return path, index


def subset_font(source, index, letters, out_path):
    """Writes the face `index` of `source` cut down to `letters` (a set of
    code points), with the shaping tables for them and without hinting."""
    options = subset.Options()
    options.font_number = index
    options.hinting = False
    options.layout_features = ["*"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    font = subset.load_font(str(source), options, dontLoadGlyphNames=True)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=sorted(letters))
    sub.subset(font)
    # The same letters give the same bytes: no time stamp of this run.
    font.recalcTimestamp = False
    subset.save_font(font, str(out_path), options)


def letters_of(table):
    return {ord(c) for text in table["texts"].values() for c in text if c not in "\n\r"}


def _licence(package, folder, name):
    docs = subprocess.run(["dpkg", "-L", package], check=True, capture_output=True, text=True).stdout.split()
    copyright = next((p for p in docs if p.endswith("/doc/%s/copyright" % package)), None)
    if copyright is None:
        raise RuntimeError("the licence of %s is missing" % package)
    shutil.copyfile(copyright, folder / name)


def generate(out_dir):
    folder = out_dir / "text"
    folder.mkdir(parents=True, exist_ok=True)
    fonts = out_dir / "fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    packages = set()
    for tag, table in tables().items():
        written = dict(table)
        written["fonts"] = []
        if tag in SCRIPT_FONTS:
            pattern, family, file_name, package = SCRIPT_FONTS[tag]
            source, index = _font_file(pattern, family)
            subset_font(source, index, letters_of(table), fonts / file_name)
            written["fonts"] = ["fonts/" + file_name]
            packages.add(package)
        (folder / (tag + ".json")).write_text(json.dumps(written, ensure_ascii=False, indent=1) + "\n",
                                              encoding="utf-8")
    for package in sorted(packages):
        _licence(package, fonts, package + "-copyright")


def font_letters(path, index=0):
    """The code points a font file maps (for checks)."""
    return set(TTFont(str(path), fontNumber=index).getBestCmap())
