#!/usr/bin/env bash
# Compiles every native source of the Android library for one Android ABI
# with clang's Android target (no NDK), against LLVM libc++, the C++ library
# every Android build links: libc++'s headers come from Debian's libc++-dev
# of the clang in use, the C library headers from Debian's cross packages,
# the Android platform headers and Android's own jni.h from Debian's Android
# packages. Front end only (-fsyntax-only: every declaration, template and
# warning is checked; no code is made), with the warnings and errors the
# Android build uses (cmake/SalonAndroidFlags.cmake).
#
# Then a small library is linked with lld and the Android build's link
# flags, and each of its loadable segments must be aligned for 16 KB pages.
#
# Usage: compile_check.sh ABI SOURCE_LIST FLAGS_FILE REPO_ROOT WORK_DIR [JOBS]
#   ABI          arm64-v8a, armeabi-v7a or x86_64
#   SOURCE_LIST  file with one source path per line
#   FLAGS_FILE   lines "api LEVEL" (the minimum SDK level), "compile FLAG"
#                and "link FLAG"
set -euo pipefail
abi=$1 list=$2 flags_file=$3 root=$4 work=$5 jobs=${6:-2}
page=16384
[ -f "$flags_file" ] || { echo "no flags file $flags_file" >&2; exit 1; }
api=$(sed -n 's/^api //p' "$flags_file")
[ -n "$api" ] || { echo "$flags_file names no API level" >&2; exit 1; }

case "$abi" in
  arm64-v8a)
    triple=aarch64-linux-android$api gnu=aarch64-linux-gnu
    arch_flags=() ;;
  armeabi-v7a)
    triple=armv7a-linux-androideabi$api gnu=arm-linux-gnueabihf
    # The NDK's armeabi-v7a calling convention (softfp); only the calling
    # convention differs from the armhf headers, not any type's size.
    arch_flags=(-march=armv7-a -mfloat-abi=softfp -mfpu=vfpv3-d16 -mthumb) ;;
  x86_64)
    triple=x86_64-linux-android$api gnu=x86_64-linux-gnu
    arch_flags=() ;;
  *) echo "unknown ABI $abi" >&2; exit 2 ;;
esac

clang_major=$(clang -dumpversion | cut -d. -f1)
libcxx=/usr/lib/llvm-$clang_major/include/c++/v1
for dir in "$libcxx" /usr/$gnu/include /usr/include/android/android /usr/include/android/nativehelper; do
  [ -d "$dir" ] || { echo "missing $dir: run scripts/setup.sh" >&2; exit 1; }
done
command -v ld.lld > /dev/null || { echo "missing ld.lld: run scripts/setup.sh" >&2; exit 1; }
mapfile -t build_flags < <(sed -n 's/^compile //p' "$flags_file")
mapfile -t link_flags < <(sed -n 's/^link //p' "$flags_file")
[ ${#build_flags[@]} -gt 0 ] && [ ${#link_flags[@]} -gt 0 ] || { echo "$flags_file names no flags" >&2; exit 1; }

# Third-party headers that are the same on every architecture are taken from
# the host's packages, one by one, so that no other host header (and none of
# its x86-64 configuration) is visible. libjpeg's jconfig.h lives in the
# host's architecture folder, but it only names the library version and
# feature switches (no type sizes); FreeType's ftconfig.h derives its integer
# types from <limits.h>, which here is the target's.
inc=$work/include-$abi
rm -rf "$inc"
mkdir -p "$inc/gnu"
for h in GLES2 KHR EGL nlohmann png.h pngconf.h pnglibconf.h jpeglib.h jerror.h jmorecfg.h \
         pugixml.hpp pugiconfig.hpp freetype2; do
  [ -e "/usr/include/$h" ] && ln -s "/usr/include/$h" "$inc/$h"
done
ln -s /usr/include/x86_64-linux-gnu/jconfig.h "$inc/jconfig.h"
# HarfBuzz's headers are included by their names alone, as its pkg-config
# folder is on the include path of the other builds.
for h in /usr/include/harfbuzz/*.h; do [ -e "$h" ] && ln -s "$h" "$inc/$(basename "$h")"; done
[ -d /usr/include/freetype2 ] && ln -s /usr/include/freetype2/ft2build.h "$inc/ft2build.h" \
  && ln -s /usr/include/freetype2/freetype "$inc/freetype"
# The armhf C library is built hard-float and only ships the hard-float stub
# list; both lists name the same unimplemented functions.
if [ "$abi" = armeabi-v7a ]; then
  echo '#include <gnu/stubs-hard.h>' > "$inc/gnu/stubs-soft.h"
fi

# Two annotations of bionic's <sys/cdefs.h> that the platform headers use
# (API level and 64-bit file offset markers); glibc's cdefs lacks them.
cat > "$inc/bionic-annotations.h" <<'EOH'
#ifndef __INTRODUCED_IN
#define __INTRODUCED_IN(api_level)
#endif
#ifndef __RENAME_IF_FILE_OFFSET64
#define __RENAME_IF_FILE_OFFSET64(func)
#endif
EOH

resource=$(clang -print-resource-dir)
# libc++ comes first: its <cmath>, <cstdlib> and the like wrap the C
# library's headers of the same name, so they must be found before them.
flags=(--target="$triple" "${arch_flags[@]}" -std=c++17 -fsyntax-only
  -nostdinc -nostdinc++
  -isystem "$libcxx"
  -isystem "$resource/include" -isystem "/usr/$gnu/include" -isystem "$inc"
  -isystem /usr/include/android/nativehelper -isystem /usr/include/android
  -include "$inc/bionic-annotations.h" -DSALON_BRIDGE_JNI
  -I"$root" -I"$root/Classes" -I"$root/jni/multi/SystemFuction" -I"$root/proj.android/app/src/main/cpp"
  "${build_flags[@]}")

# The standard headers nearly every file includes, parsed once per ABI and
# read back by every file: the check takes half the time. (A file that lacks
# one of these includes still fails in the host build, which has no such
# header.) The same header makes sure the library really is libc++.
pch_source=$inc/common.h
printf '#include <%s>\n' algorithm cmath cstdint cstdio cstring functional map memory set sstream string \
  unordered_map vector GLES2/gl2.h > "$pch_source"
printf '#ifndef _LIBCPP_VERSION\n#error "the C++ library is not LLVM libc++"\n#endif\n' >> "$pch_source"
pch=$work/common-$abi.pch
pch_flags=()
for f in "${flags[@]}"; do [ "$f" = -fsyntax-only ] || pch_flags+=("$f"); done
clang++ "${pch_flags[@]}" -x c++-header "$pch_source" -o "$pch"

export CLANG_FLAGS_FILE=$work/flags-$abi
printf '%s\n' "${flags[@]}" -include-pch "$pch" > "$CLANG_FLAGS_FILE"
count=$(grep -c . "$list" || true)
[ "$count" -gt 0 ] || { echo "no sources listed in $list" >&2; exit 1; }
log=$work/compile-$abi.log
: > "$log"
# One line per file that fails; the whole log at the end.
set +e
grep . "$list" | xargs -P "$jobs" -I{} sh -c \
  'out=$(clang++ @"$CLANG_FLAGS_FILE" "$1" 2>&1); rc=$?; [ -n "$out" ] && printf "%s\n" "$out" >> "'"$log"'"; [ $rc -eq 0 ] || echo "FAILED $1"; exit $rc' _ {}
rc=$?
set -e
warnings=$(grep -c 'warning:' "$log" || true)
cat "$log"
if [ $rc -ne 0 ]; then
  echo "$abi: some of $count files do not compile"
  exit 1
fi

# The link flags on a library of one function (nothing it would need from
# the C or C++ library, which are not here to link against): lld, the
# NDK's linker, must lay every loadable segment out on 16 KB pages.
probe=$work/page-probe-$abi
printf 'extern "C" int salon_page_probe(int x) { return x + 1; }\n' > "$probe.cpp"
link_compile=()
for f in "${flags[@]}"; do [ "$f" = -fsyntax-only ] || link_compile+=("$f"); done
clang++ "${link_compile[@]}" -fPIC -c "$probe.cpp" -o "$probe.o"
clang++ --target="$triple" "${arch_flags[@]}" -fuse-ld=lld -nostdlib -shared "${link_flags[@]}" \
  "$probe.o" -o "$probe.so"
aligns=$(llvm-readelf -lW "$probe.so" | awk '$1 == "LOAD" {print $NF}' | sort -u)
[ -n "$aligns" ] || { echo "$abi: the probe library has no loadable segment" >&2; exit 1; }
for a in $aligns; do
  if [ $((a)) -ne $page ]; then
    echo "$abi: a loadable segment is aligned to $a, not $page: the link flags lack the 16 KB page size"
    exit 1
  fi
done
echo "$abi: $count files compiled against libc++ $(printf '#include <version>\n_LIBCPP_VERSION\n' | clang++ -x c++ -E -P -nostdinc++ -isystem "$libcxx" - | tail -1), $warnings warnings; segments aligned to $page"
