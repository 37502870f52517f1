#!/usr/bin/env bash
# Builds the libraries of the browser build (zlib, libpng, libjpeg-turbo,
# pugixml, FreeType, HarfBuzz, plus the header-only JSON library) from Debian's source
# packages with emcc into a sysroot under the build folder:
#
#   scripts/web-sysroot.sh BUILD_DIR      -> BUILD_DIR/sysroot/{include,lib}
#
# Each library is rebuilt only when its source version changes (a stamp per
# library), so a second run takes a second. Expects scripts/web-env.sh to
# have set up the compiler environment.
set -euo pipefail
BUILD=$(realpath -m "${1:?build folder}")
SRC=$BUILD/sysroot-src
PREFIX=$BUILD/sysroot
JOBS=${JOBS:-$(nproc)}
mkdir -p "$SRC" "$PREFIX/include" "$PREFIX/lib"
CFLAGS_WEB="-O2"

# The unpacked source folder of a Debian source package, fetched when missing.
# The newest version whose files the archive still serves is taken.
fetch() {
  local pkg=$1 dir
  dir=$(find "$SRC" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | sort | tail -n1)
  if [ -z "$dir" ]; then
    (
      cd "$SRC"
      for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq); do
        if apt-get source -qq "$pkg=$v" >/dev/null 2>&1; then exit 0; fi
      done
      echo "web-sysroot: cannot fetch the source of $pkg (is deb-src enabled? run scripts/setup.sh --web)" >&2
      exit 1
    )
    dir=$(find "$SRC" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | sort | tail -n1)
  fi
  echo "$dir"
}

# Runs a build step with its output in a log, shown only when it fails.
quiet() {
  local log=$1; shift
  if ! "$@" >"$log" 2>&1; then cat "$log" >&2; echo "web-sysroot: failed: $*" >&2; exit 1; fi
}

# True when the library was already built from this very source folder.
built() { [ -f "$PREFIX/.stamp-$1" ] && [ "$(cat "$PREFIX/.stamp-$1")" = "$2" ]; }
stamp() { echo "$2" >"$PREFIX/.stamp-$1"; }

# Compiles the given C files of one folder in parallel and archives them.
compile_archive() {
  local name=$1 objdir=$2; shift 2
  local flags=() files=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  files=("$@")
  rm -rf "$objdir" && mkdir -p "$objdir"
  printf '%s\n' "${files[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'emcc '"$CFLAGS_WEB ${flags[*]}"' -c "{}" -o "'"$objdir"'/$(basename "{}" .c).o"'
  rm -f "$PREFIX/lib/$name"
  emar rcs "$PREFIX/lib/$name" "$objdir"/*.o
}

# zlib: plain sources; its zconf.h comes from the template.
d=$(fetch zlib)
if ! built zlib "$d"; then
  cp "$d/zconf.h.in" "$d/zconf.h" 2>/dev/null || true
  compile_archive libz.a "$BUILD/sysroot-obj/zlib" -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$d" -- \
    "$d"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$d/zlib.h" "$d/zconf.h" "$PREFIX/include/"
  stamp zlib "$d"
fi

# libpng: plain sources with the prebuilt configuration header.
d=$(fetch libpng1.6)
if ! built png "$d"; then
  cp "$d/scripts/pnglibconf.h.prebuilt" "$d/pnglibconf.h"
  compile_archive libpng16.a "$BUILD/sysroot-obj/png" -I"$d" -I"$PREFIX/include" -DPNG_ARM_NEON_OPT=0 -- \
    "$d"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  ln -sf libpng16.a "$PREFIX/lib/libpng.a"
  cp "$d/png.h" "$d/pngconf.h" "$d/pnglibconf.h" "$PREFIX/include/"
  stamp png "$d"
fi

# libjpeg-turbo: its own CMake build, without SIMD (no wasm SIMD code in it)
# and without the TurboJPEG wrapper the engine does not use. Its type-size
# probes misread under emscripten's CMake, so the sizes of wasm32 are given.
d=$(fetch libjpeg-turbo)
if ! built jpeg "$d"; then
  rm -rf "$BUILD/sysroot-obj/jpeg"
  mkdir -p "$BUILD/sysroot-obj"
  quiet "$BUILD/sysroot-obj/jpeg.log" emcmake cmake -S "$d" -B "$BUILD/sysroot-obj/jpeg" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
  quiet "$BUILD/sysroot-obj/jpeg.log" cmake --build "$BUILD/sysroot-obj/jpeg" -j"$JOBS" --target jpeg-static
  cp "$BUILD/sysroot-obj/jpeg/libjpeg.a" "$PREFIX/lib/"
  cp "$d/jpeglib.h" "$d/jmorecfg.h" "$d/jerror.h" "$BUILD/sysroot-obj/jpeg/jconfig.h" "$PREFIX/include/"
  stamp jpeg "$d"
fi

# pugixml: one source file.
d=$(fetch pugixml)
if ! built pugixml "$d"; then
  mkdir -p "$BUILD/sysroot-obj/pugixml"
  em++ $CFLAGS_WEB -c "$d/src/pugixml.cpp" -o "$BUILD/sysroot-obj/pugixml/pugixml.o"
  rm -f "$PREFIX/lib/libpugixml.a"
  emar rcs "$PREFIX/lib/libpugixml.a" "$BUILD/sysroot-obj/pugixml/pugixml.o"
  cp "$d/src/pugixml.hpp" "$d/src/pugiconfig.hpp" "$PREFIX/include/"
  stamp pugixml "$d"
fi

# FreeType: its own CMake build on the zlib above (its own copy would clash
# with it at link time) and without its other optional dependencies (the
# game's fonts are plain TrueType).
d=$(fetch freetype)
if ! built freetype "$d+zlib"; then
  rm -rf "$BUILD/sysroot-obj/freetype"
  mkdir -p "$BUILD/sysroot-obj"
  quiet "$BUILD/sysroot-obj/freetype.log" emcmake cmake -S "$d" -B "$BUILD/sysroot-obj/freetype" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  quiet "$BUILD/sysroot-obj/freetype.log" cmake --build "$BUILD/sysroot-obj/freetype" -j"$JOBS"
  quiet "$BUILD/sysroot-obj/freetype-install.log" cmake --install "$BUILD/sysroot-obj/freetype"
  stamp freetype "$d+zlib"
fi

# HarfBuzz: its single-file build (src/harfbuzz.cc) on the FreeType above,
# without threads (the browser build has one) and without the libraries of
# the other platforms. The public headers include hb-features.h, which its
# own build writes from a template: only the FreeType functions are there.
d=$(fetch harfbuzz)
if ! built harfbuzz "$d+freetype"; then
  mkdir -p "$BUILD/sysroot-obj/harfbuzz" "$PREFIX/include/harfbuzz"
  sed -e 's/^#mesondefine HB_HAS_FREETYPE$/#define HB_HAS_FREETYPE 1/' \
      -e 's/^#mesondefine \(.*\)$/\/* #undef \1 *\//' "$d/src/hb-features.h.in" >"$PREFIX/include/harfbuzz/hb-features.h"
  quiet "$BUILD/sysroot-obj/harfbuzz.log" em++ $CFLAGS_WEB -std=c++11 -fno-exceptions -fno-rtti \
    -DHAVE_FREETYPE -DHB_NO_MT -I"$PREFIX/include/harfbuzz" -I"$PREFIX/include/freetype2" \
    -c "$d/src/harfbuzz.cc" -o "$BUILD/sysroot-obj/harfbuzz/harfbuzz.o"
  rm -f "$PREFIX/lib/libharfbuzz.a"
  emar rcs "$PREFIX/lib/libharfbuzz.a" "$BUILD/sysroot-obj/harfbuzz/harfbuzz.o"
  for h in "$d"/src/hb.h "$d"/src/hb-*.h; do
    case "$(basename "$h")" in hb-features.h) ;; *) cp "$h" "$PREFIX/include/harfbuzz/" ;; esac
  done
  stamp harfbuzz "$d+freetype"
fi

# nlohmann-json: header-only, taken from the Debian package's headers.
if [ ! -d "$PREFIX/include/nlohmann" ]; then
  cp -r /usr/include/nlohmann "$PREFIX/include/"
fi
