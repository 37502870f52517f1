#!/usr/bin/env bash
# Installs every Debian package the build, the game, the content generator
# and the tests need. Safe to run again: apt only adds what is missing.
# With --web it also installs the browser build's tools (the compiler to
# WebAssembly, a headless browser for its tests) and enables Debian's source
# packages, from which the web build compiles its libraries.
set -euo pipefail

WEB=0
if [ "${1:-}" = "--web" ]; then WEB=1; fi

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri mesa-utils
  libpng-dev libjpeg62-turbo-dev
  libpugixml-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  openjdk-17-jdk-headless
  python3 python3-cairo python3-pil python3-numpy
  espeak-ng sox libsox-fmt-mp3 lame
  fonts-comfortaa
  # Text: shaping (HarfBuzz), the fonts of Arabic and of Japanese, Korean
  # and Chinese, and the tool that cuts them down to the letters used.
  libharfbuzz-dev fonts-noto-core fonts-noto-cjk python3-fonttools
  # Locale sources: the number-text test compiles a comma locale from them.
  locales
  xvfb xauth
  # The idle benchmark taps its way to a screen in the desktop window.
  xdotool
  # The Android checks: clang's Android targets with LLVM libc++ (the C++
  # library of every Android build; the one of the clang above), the cross C
  # library headers of each ABI, the platform headers, lld and readelf for
  # the page-size check, and the packaging tools.
  android-platform-frameworks-native-headers android-libnativehelper-dev android-liblog-dev
  libc++-14-dev libc++abi-14-dev lld llvm
  libc6-dev-arm64-cross libc6-dev-armhf-cross libc6-dev-amd64-cross
  aapt zipalign apksigner android-framework-res
)
if [ "$WEB" -eq 1 ]; then
  PACKAGES+=(emscripten binaryen node-acorn chromium dpkg-dev brotli)
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# Source packages: a deb-src entry next to every deb entry of the system's
# lists, written once to a file of our own so the system's lists stay as
# they are.
need_update=0
if [ "$WEB" -eq 1 ] && ! apt-cache showsrc zlib >/dev/null 2>&1; then
  src_list=/etc/apt/sources.list.d/salon-deb-src.sources
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
    sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"${tmp}.list"
    if [ -s "${tmp}.list" ]; then $SUDO cp "${tmp}.list" /etc/apt/sources.list.d/salon-deb-src.list; fi
    rm -f "${tmp}.list"
  fi
  if [ -s "$tmp" ]; then $SUDO cp "$tmp" "$src_list"; fi
  rm -f "$tmp"
  need_update=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ "$need_update" -eq 0 ]; then
  exit 0
fi

$SUDO apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
