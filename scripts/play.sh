#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it in a window.
# Extra arguments go to the game (for example --device tablet).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target salon content
exec ./build/proj.linux/salon "$@"
