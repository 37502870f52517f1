#!/usr/bin/env bash
# Builds the browser version of the game and serves it on 127.0.0.1 for a
# person to open (http://127.0.0.1:8080/ unless --port says otherwise).
#   --build-only   build, do not serve
#   --port N       serve on port N
# The content pack comes from the native build (build/), the libraries from
# Debian's source packages compiled into build-web/sysroot (kept between
# runs); the page ends up in build-web/site/.
set -euo pipefail
cd "$(dirname "$0")/.."
SERVE=1
PORT=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) SERVE=0 ;;
    --port) PORT=$2; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
JOBS=${JOBS:-$(nproc)}

bash scripts/setup.sh --web
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j"$JOBS" --target content
JOBS=$JOBS bash scripts/web-sysroot.sh build-web
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSALON_WEB_SYSROOT="$PWD/build-web/sysroot" -DSALON_WEB_CONTENT_DIR="$PWD/build/Resources" >/dev/null
fi
cmake --build build-web -j"$JOBS"

if [ "$SERVE" -eq 1 ]; then
  echo "Open http://127.0.0.1:$PORT/ in a browser (Ctrl-C stops the server)."
  exec /usr/bin/python3 scripts/web_server.py build-web/site "$PORT"
fi
