#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless
# (no display or GPU needed: GL runs on Mesa's software renderer via EGL),
# then the fuzz targets, the sanitizer runs (AddressSanitizer with
# UndefinedBehaviorSanitizer; ThreadSanitizer over the picture decoding
# workers) and the browser build's tests in headless Chromium, each for a
# bounded time. SALON_SKIP_SANITIZE=1 leaves the sanitizer runs out,
# SALON_SKIP_WEB=1 the browser build. Of the twelve play-throughs of every
# girl on every screen shape (ctest label "tour"), three run (one per shape);
# SALON_TOUR_ALL=1 runs all twelve.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -f scripts/run_fuzz.sh ]; then
  bash scripts/run_fuzz.sh
fi
if [ "${SALON_TOUR_ALL:-0}" = 1 ]; then
  (cd build && ctest --output-on-failure -j"$(nproc)")
else
  (cd build && ctest --output-on-failure -j"$(nproc)" -LE tour_rest)
fi
if [ "${SALON_SKIP_SANITIZE:-0}" != 1 ]; then
  bash scripts/sanitize.sh
  bash scripts/tsan.sh
fi
if [ "${SALON_SKIP_WEB:-0}" != 1 ]; then
  bash scripts/web-test.sh
fi
