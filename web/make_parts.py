#!/usr/bin/python3
"""Splits the content pack into the parts the browser downloads one after
another: what the loading scene and the start-up need before the first
frame, then home's part while the loading animation plays, then one part
per scene in the order of play, each arriving while the player is still in
the scenes before it.

    make_parts.py CONTENT_DIR PROGRAM_DIR

A file's part comes from the names the content generator gives its output:
a folder named after a scene (content/spa/..., studio/animation/makeup/...,
Sound/Game/Dressup/...) puts everything under it in that scene's part;
otherwise a scene's name in the file's own name (content/bg/bg_spa.jpg,
studio/ui/share.json); otherwise, for a background tune, the scene the
generator wrote it for. Files that name no scene are shared and come with
the first part. A file that names two scenes at the same level stops the
build, and so does a pack file left out of every part or put in two.

Writes PROGRAM_DIR/salon-<part>.data for each part and PROGRAM_DIR/parts.json
(the parts in order, each with its file). A part file is a little-endian
32-bit length, a JSON list of [path, size] in that many bytes, then the
files' bytes one after another in the list's order."""
import hashlib
import json
import os
import pathlib
import re
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tools" / "content"))

# The parts in the order they are downloaded, with the scene names the
# generator uses for each; the names are the game's (GameFlow::contentPartOf).
# The models' own folders (faces, voices) come with the selection, the
# first scene that shows them.
PARTS = [
    ("start", ("loading",)),
    ("home", ("home",)),
    ("select", ("select", "model")),
    ("spa", ("spa",)),
    ("makeup", ("makeup",)),
    ("dress", ("dress", "dressup", "share")),
]
FIRST = PARTS[0][0]
# The folder a host that streams the pack keeps its markers of parts still
# on the way in; it is no part of the pack.
PENDING = "pending"


def scene_parts(words):
    found = []
    for part, scenes in PARTS:
        if any(w in scenes for w in words) and part not in found:
            found.append(part)
    return found


def tune_scenes():
    """Background tune path -> the scene the generator wrote it for."""
    from audio import music
    return {"Sound/BG/%s.mp3" % name: scene for name, scene in music.SCENES.items()}


def words(name):
    return re.split(r"[_\-. ]+", name.lower())


def part_of(rel, tunes):
    # The outermost folder that names a scene, then the file's own name.
    levels = [words(folder) for folder in rel.split("/")[:-1]]
    levels.append(words(os.path.splitext(rel.split("/")[-1])[0]))
    for level in levels:
        found = scene_parts(level)
        if len(found) > 1:
            raise ValueError("%s names the scenes of the parts %s at one level" % (rel, ", ".join(found)))
        if found:
            return found[0]
    if rel in tunes:
        found = scene_parts([tunes[rel]])
        if len(found) != 1:
            raise ValueError("%s is written for the scene %r, which no part has" % (rel, tunes[rel]))
        return found[0]
    return FIRST


def pack_files(content):
    files = []
    for dirpath, dirnames, names in os.walk(content):
        dirnames.sort()
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(dirpath, name), content).replace(os.sep, "/")
            files.append(rel)
    return files


def partition(content):
    """{part: [relative path, ...]} over every file of the pack; raises
    ValueError when a file cannot be placed in exactly one part."""
    tunes = tune_scenes()
    files = pack_files(content)
    if any(f.split("/")[0] == PENDING for f in files):
        raise ValueError("the pack has a folder %r, which the browser keeps for itself" % PENDING)
    parts = {name: [] for name, _ in PARTS}
    for rel in files:
        parts[part_of(rel, tunes)].append(rel)
    placed = [f for names in parts.values() for f in names]
    if sorted(placed) != sorted(files) or len(set(placed)) != len(placed):
        raise ValueError("the parts do not hold every file of the pack exactly once")
    for tune in tunes:
        if tune not in files:
            raise ValueError("the generator's tune %s is not in the pack" % tune)
    return parts


def write_if_changed(path, data):
    """Leaves a file with the same bytes alone, so the site's step sees no change."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def write_part(path, content, names):
    index, blobs = [], []
    for rel in names:
        with open(os.path.join(content, rel), "rb") as f:
            data = f.read()
        index.append([rel, len(data)])
        blobs.append(data)
    head = json.dumps(index, separators=(",", ":")).encode("utf-8")
    data = struct.pack("<I", len(head)) + head + b"".join(blobs)
    write_if_changed(path, data)
    return data


def main():
    content, program = sys.argv[1], sys.argv[2]
    try:
        parts = partition(content)
    except ValueError as err:
        sys.exit("make_parts: %s" % err)
    os.makedirs(program, exist_ok=True)
    listing = []
    for name, _ in PARTS:
        if not parts[name]:
            sys.exit("make_parts: the part %r has no files" % name)
        file = "salon-%s.data" % name
        data = write_part(os.path.join(program, file), content, parts[name])
        # The digest makes the listing change whenever a part does.
        listing.append({"name": name, "file": file, "files": len(parts[name]),
                        "sha256": hashlib.sha256(data).hexdigest()})
        print("make_parts: %-7s %4d files %9d bytes" % (name, len(parts[name]), len(data)))
    write_if_changed(os.path.join(program, "parts.json"), (json.dumps(listing, indent=1) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
