#!/usr/bin/env bash
# The two soaks on demand, on the build in build/ (or $BUILD):
#   scripts/soak.sh monkey [monkey.py options]   e.g. --seeds 1-200 --rounds 12 --jobs 4
#   scripts/soak.sh kill [kill_soak.py options]  e.g. --kills 1000 --program-kills 50
# A failing monkey run is kept with its seed under WORK/failures/ and
# replays exactly. The bounded runs of the tests (ctest -R soak_) use the
# same scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
what=${1:-}
shift || true
export SDL_AUDIODRIVER=dummy
case "$what" in
  monkey) exec python3 scripts/monkey.py --program "$build/proj.linux/salon" --work "$build/soak/monkey" "$@" ;;
  kill) exec python3 scripts/kill_soak.py --writer "$build/tests/soak/soak_writer" --program "$build/proj.linux/salon" \
          --work "$build/soak/kill" "$@" ;;
  *) echo "usage: scripts/soak.sh monkey|kill [options]  (--help for the options)" >&2; exit 2 ;;
esac
