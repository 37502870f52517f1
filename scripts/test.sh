#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless
# (no display or GPU needed: GL runs on Mesa's software renderer via EGL),
# then the fuzz targets and the sanitizer run, each for a bounded time.
# SALON_SKIP_SANITIZE=1 leaves the sanitizer run out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -f scripts/run_fuzz.sh ]; then
  bash scripts/run_fuzz.sh
fi
(cd build && ctest --output-on-failure -j"$(nproc)")
if [ "${SALON_SKIP_SANITIZE:-0}" != 1 ]; then
  bash scripts/sanitize.sh
fi
