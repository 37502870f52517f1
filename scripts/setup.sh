#!/usr/bin/env bash
# Installs every Debian package the build, the game, the content generator
# and the tests need. Safe to run again: apt only adds what is missing.
set -euo pipefail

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
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
