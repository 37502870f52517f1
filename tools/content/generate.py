#!/usr/bin/env python3
"""Writes the whole content pack (pictures, layouts, armatures, particles,
sounds, the spa tool table, the font) into one resource root.

    python3 tools/content/generate.py --out DIR

Every part of the pack is a module or package beside this file with a
`generate(out_dir)` function. The model packages (faces, spa, makeup, dress)
are written by other hands; a missing one is skipped with a warning so the
rest of the pack can still be built. The output depends only on these
scripts: same scripts, same bytes.
"""

import argparse
import importlib
import os
import pathlib
import sys
import time
import traceback

HERE = pathlib.Path(__file__).resolve().parent

# (module, ours): a failure in one of our own modules fails the run; the model
# packages may be half-finished while they are being written, so a failure
# there is reported and the run goes on (unless --strict).
MODULES = [
    ("audio", True),
    ("ui", True),
    ("particles", True),
    ("fonts", True),
    ("texts", True),
    ("faces", False),
    ("spa", False),
    ("makeup", False),
    ("dress", False),
]


def _ensure_drawing_libraries():
    """Re-runs under the system interpreter when this one lacks pycairo.

    The drawing libraries come from Debian packages, so a python3 first on
    PATH from elsewhere (a version manager) may not see them.
    """
    try:
        import cairo  # noqa: F401
        import PIL  # noqa: F401
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
            os.execv(system, [system] + sys.argv)
        raise


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="resource root to write")
    parser.add_argument("--strict", action="store_true",
                        help="fail when any module fails, not only our own")
    parser.add_argument("--only", action="append", default=[],
                        help="generate only these modules (repeatable)")
    args = parser.parse_args(argv)

    _ensure_drawing_libraries()
    sys.path.insert(0, str(HERE))
    out_dir = pathlib.Path(args.out).resolve()
    out_dir.mkdir(parents=True, exist_ok=True)

    failed = []
    for name, required in MODULES:
        if args.only and name not in args.only:
            continue
        try:
            module = importlib.import_module(name)
        except ModuleNotFoundError as err:
            if err.name == name and not required:
                print(f"content: warning: module '{name}' not present yet, skipped", file=sys.stderr)
                continue
            traceback.print_exc()
            if required or args.strict:
                failed.append(name)
            continue
        if not hasattr(module, "generate"):
            print(f"content: warning: module '{name}' has no generate(), skipped", file=sys.stderr)
            continue
        start = time.monotonic()
        try:
            module.generate(out_dir)
        except Exception:  # report every broken module, not only the first
            traceback.print_exc()
            if required or args.strict:
                failed.append(name)
            else:
                print(f"content: warning: module '{name}' failed, pack incomplete", file=sys.stderr)
            continue
        print(f"content: {name} done in {time.monotonic() - start:.1f} s")

    if failed:
        print("content: failed: " + ", ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
