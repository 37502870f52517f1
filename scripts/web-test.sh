#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web.sh --build-only), checks
# that the libraries compiled for the web decode every picture of the
# content pack exactly as the native ones do (under node), then plays the
# page in headless Chromium against the headless host
# (tests/web/browser_test.js). Needs the native build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
bash scripts/web.sh --build-only
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh
cmake --build build -j"$JOBS" --target salon web_decode_probe

echo "web decoders against the native ones:"
node build-web/web/web_decode_probe.js build/Resources >build-web/decode-web.txt
build/tests/web/web_decode_probe build/Resources >build-web/decode-native.txt
if ! cmp -s build-web/decode-web.txt build-web/decode-native.txt; then
  diff build-web/decode-native.txt build-web/decode-web.txt | head -20
  echo "FAIL the web decoders differ from the native ones"
  exit 1
fi
echo "ok   $(wc -l <build-web/decode-web.txt) pictures decode the same"

node tests/web/browser_test.js --site build-web/site --salon build/proj.linux/salon \
  --content build/Resources --probe build/tests/web/web_decode_probe --out build-web/test-out
