#!/usr/bin/env bash
# Fetches the source trees of the third-party libraries that the Android
# build compiles for each ABI, from Debian's source packages (the same
# versions the desktop build links), into proj.android/deps/. Needs deb-src
# entries in the apt sources and dpkg-dev. Run once before the first
# Android build; the folder is not part of the repository.
set -euo pipefail
cd "$(dirname "$0")/../proj.android"
mkdir -p deps
cd deps
for pair in libpng1.6:libpng libjpeg-turbo:libjpeg-turbo freetype:freetype harfbuzz:harfbuzz pugixml:pugixml nlohmann-json3:nlohmann-json; do
  package=${pair%%:*} dir=${pair##*:}
  [ -d "$dir" ] && continue
  work=$(mktemp -d "tmp-$dir.XXXX")
  (cd "$work" && apt-get source "$package" > /dev/null)
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$tree" ] || { echo "no source tree for $package" >&2; exit 1; }
  mv "$tree" "$dir"
  rm -rf "$work"
  echo "deps/$dir from $package"
done
