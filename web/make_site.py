#!/usr/bin/python3
"""Writes the served site from the linked program and the page's sources.

    make_site.py PROGRAM_DIR PAGE_DIR SITE_DIR [MORE_GAMES_URL]

The program's files (salon.js, salon.wasm and the content pack's parts,
salon-<part>.data as make_parts.py listed them in parts.json) get their
content's hash in their names, so a browser or a cache may keep them for ever and a
new build never pairs a new script with an old module. The page and the
offline worker learn those names, their sizes and the build's version from
a JSON object written in place of the /*@BUILD@*/ marker (the parts in
the order the page downloads them, the first before the game starts). Every file a
browser asks for is also written precompressed (.gz, and .br when Debian's
brotli is installed) for servers that send them as they are; the header
set for static hosts (headers.txt, written as _headers) gets the page's inline script hash for
its content security policy. The more-games address, when given, is written into the page (without
one the game shows no more-games button). Files of earlier builds are
removed."""
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

PROGRAM = ["salon.js", "salon.wasm"]
PARTS = "parts.json"
# Hashed as well, but not part of the start: the picture workers' script.
HASHED_LATER = ["salon-decoder.js"]
# Kept under their own names: the page's address, what its head links to.
PLAIN = ["manifest.webmanifest", "icon-192.png", "icon-512.png"]
MARKER = "/*@BUILD@*/null"
# The header set, under the name static hosts look for.
HEADERS = "_headers"
# Already compressed, or too small to gain from it.
NOT_COMPRESSED = (".png", ".br", ".gz")
BROTLI_BEST_LIMIT = 4 << 20


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(name, data):
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, digest(data), ext)


def fill(template, build, what):
    if template.count(MARKER) != 1:
        sys.exit("make_site: %s needs exactly one %s" % (what, MARKER))
    # No "</script>" can close the page's script early.
    text = json.dumps(build, sort_keys=True, separators=(",", ":")).replace("<", "\\u003c")
    return template.replace(MARKER, text)


def inline_hashes(html, tag):
    return " ".join("'sha256-%s'" % base64.b64encode(hashlib.sha256(s.encode("utf-8")).digest()).decode("ascii")
                    for s in re.findall(r"<%s>(.*?)</%s>" % (tag, tag), html, re.S))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def compress(path, brotli):
    with open(path, "rb") as f:
        data = f.read()
    # Fixed time stamp and no name: the same input gives the same bytes.
    write(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
    if brotli:
        # The best setting takes half a minute on the content pack (mostly
        # pictures and sounds, which gain little); big files get a quicker one.
        # The content pack's parts are pictures and sounds too, whatever their size.
        quality = "11" if len(data) < BROTLI_BEST_LIMIT and not path.endswith(".data") else "7"
        subprocess.run([brotli, "--force", "--quality=" + quality, "--output=" + path + ".br", path], check=True)


def main():
    program, pages, site = sys.argv[1], sys.argv[2], sys.argv[3]
    more_games = sys.argv[4] if len(sys.argv) > 4 else ""
    if more_games and not re.match(r"^https?://\S+$", more_games):
        sys.exit("make_site: the more-games address must be an http(s) address: %r" % more_games)
    os.makedirs(site, exist_ok=True)
    names, sizes, written = {}, {}, set()
    with open(os.path.join(program, PARTS), encoding="utf-8") as f:
        parts = json.load(f)
    for name in PROGRAM + [p["file"] for p in parts] + HASHED_LATER:
        with open(os.path.join(program, name), "rb") as f:
            data = f.read()
        out = hashed_name(name, data)
        names[name] = out
        if name not in HASHED_LATER:
            sizes[out] = len(data)
        if not os.path.exists(os.path.join(site, out)):
            write(os.path.join(site, out), data)
        written.add(out)
    for name in PLAIN:
        src = os.path.join(pages, name) if os.path.exists(os.path.join(pages, name)) else os.path.join(program, name)
        shutil.copyfile(src, os.path.join(site, name))
        written.add(name)

    with open(os.path.join(pages, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(pages, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # The version covers everything the offline copy holds.
    h = hashlib.sha256()
    for part in [page, worker, more_games] + sorted(names.values()):
        h.update(part.encode("utf-8"))
    for name in PLAIN:
        with open(os.path.join(site, name), "rb") as f:
            h.update(f.read())
    version = h.hexdigest()[:12]
    build = {"version": version, "files": names, "sizes": sizes, "moreGames": more_games,
             "parts": [{"name": p["name"], "file": names[p["file"]]} for p in parts]}
    html = fill(page, build, "index.html")
    write(os.path.join(site, "index.html"), html.encode("utf-8"))
    write(os.path.join(site, "sw.js"),
          fill(worker, {"version": version, "hashed": sorted(names.values()), "plain": PLAIN}, "sw.js").encode("utf-8"))
    written.update(["index.html", "sw.js"])

    with open(os.path.join(pages, "headers.txt"), encoding="utf-8") as f:
        headers = f.read().replace("@SCRIPT_HASHES@", inline_hashes(html, "script"))
    headers = headers.replace("@STYLE_HASHES@", inline_hashes(html, "style"))
    write(os.path.join(site, HEADERS), headers.encode("utf-8"))
    written.add(HEADERS)

    brotli = shutil.which("brotli")
    hashed = set(names.values())
    for name in sorted(written):
        if name.endswith(NOT_COMPRESSED) or name == HEADERS:
            continue
        path = os.path.join(site, name)
        # A hashed file's content never changes under its name.
        fresh = name in hashed and os.path.exists(path + ".gz") and (not brotli or os.path.exists(path + ".br"))
        if not fresh:
            compress(path, brotli)
        # Kept whether written now or by an earlier build.
        written.add(name + ".gz")
        if brotli:
            written.add(name + ".br")
    for name in os.listdir(site):
        if name not in written:
            os.remove(os.path.join(site, name))


if __name__ == "__main__":
    main()
