#!/usr/bin/env bash
# Measures the browser build with Lighthouse's mobile settings (a mid-range
# phone on a slow 4G network, simulated) and prints its scores and the
# figures behind them. Not part of the test run: the scores move with the
# machine's load. Lighthouse is installed with npm, pinned, into a cache
# folder outside the repository (kept between runs); the browser is the
# system's chromium.
#   scripts/lighthouse.sh [--no-build] [--port N] [--runs N]
# The reports (JSON and HTML) go to build-web/lighthouse/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=1
PORT=8093
RUNS=1
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) BUILD=0 ;;
    --port) PORT=$2; shift ;;
    --runs) RUNS=$2; shift ;;
    *) echo "usage: scripts/lighthouse.sh [--no-build] [--port N] [--runs N]" >&2; exit 2 ;;
  esac
  shift
done
VERSION=12.2.3
TOOL_DIR=${SALON_LIGHTHOUSE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/salon-lighthouse-$VERSION}
CHROMIUM=${SALON_CHROMIUM:-/usr/bin/chromium}
OUT=build-web/lighthouse

if [ "$BUILD" -eq 1 ]; then bash scripts/web.sh --build-only; fi
[ -f build-web/site/index.html ] || { echo "lighthouse: no site in build-web/site (run scripts/web.sh --build-only)" >&2; exit 1; }
if [ ! -x "$TOOL_DIR/node_modules/.bin/lighthouse" ]; then
  mkdir -p "$TOOL_DIR"
  (cd "$TOOL_DIR" && npm init -y >/dev/null && npm i -E --no-audit --no-fund "lighthouse@$VERSION" >/dev/null)
fi
mkdir -p "$OUT"

/usr/bin/python3 scripts/web_server.py build-web/site "$PORT" >"$OUT/server.log" 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  if curl -s -o /dev/null "http://127.0.0.1:$PORT/"; then break; fi
  sleep 0.1
done

echo "lighthouse $VERSION, mobile preset, $(nproc) cores, LP_NUM_THREADS=${LP_NUM_THREADS:-unset}"
for run in $(seq "$RUNS"); do
  report="$OUT/report-$run"
  "$TOOL_DIR/node_modules/.bin/lighthouse" "http://127.0.0.1:$PORT/" --quiet \
    --chrome-path="$CHROMIUM" --chrome-flags="--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader" \
    --only-categories=performance,accessibility,best-practices \
    --output=json --output=html --output-path="$report" >/dev/null 2>"$OUT/lighthouse-$run.log" || {
    echo "lighthouse failed, see $OUT/lighthouse-$run.log" >&2; tail -5 "$OUT/lighthouse-$run.log" >&2; exit 1; }
  node -e '
    const r = require(process.argv[1]);
    const c = r.categories, a = r.audits;
    const ms = (k) => Math.round(a[k].numericValue);
    console.log(`run ${process.argv[2]}: performance ${c.performance.score}, accessibility ${c.accessibility.score},` +
      ` best practices ${c["best-practices"].score}; TBT ${ms("total-blocking-time")} ms, FCP ${ms("first-contentful-paint")} ms,` +
      ` LCP ${ms("largest-contentful-paint")} ms, TTI ${ms("interactive")} ms,` +
      ` total weight ${(a["total-byte-weight"].numericValue / 1e6).toFixed(2)} MB`);
    for (const [k, cat] of Object.entries(c)) {
      const failed = cat.auditRefs.filter((ref) => ref.weight > 0 && a[ref.id].score !== null && a[ref.id].score < 0.9)
        .map((ref) => `${ref.id} (${a[ref.id].score})`);
      if (failed.length) console.log(`  ${k} below 0.9: ${failed.join(", ")}`);
    }' "$PWD/$report.report.json" "$run"
done
echo "reports: $OUT/report-*.report.html"
