#!/usr/bin/env bash
# Renders review sheets of the content pack into OUT_DIR: every picture,
# every layout on four screen shapes, every armature at its setup pose.
#   scripts/contact_sheets.sh OUT_DIR [PACK_DIR]
# Without PACK_DIR the pack is generated afresh into OUT_DIR/pack.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 OUT_DIR [PACK_DIR]" >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$1"
mkdir -p "$out"
python=python3
# The drawing libraries are Debian packages; prefer the system interpreter.
if [ -x /usr/bin/python3 ]; then python=/usr/bin/python3; fi
if [ $# -ge 2 ]; then
  pack="$2"
else
  pack="$out/pack"
  "$python" "$here/tools/content/generate.py" --out "$pack"
fi
"$python" "$here/tools/content/contact_sheets.py" "$pack" "$out"
