#!/usr/bin/env bash
# Compiles every native source of the Android library for one Android ABI
# with clang's Android target (no NDK): the C and C++ library headers come
# from Debian's cross packages, the Android platform headers and Android's
# own jni.h from Debian's Android packages. Front end only (-fsyntax-only:
# every declaration, template and warning is checked; no code is made, no
# link). Warnings
# for 32-bit truncation and format strings are errors.
#
# Usage: compile_check.sh ABI SOURCE_LIST REPO_ROOT WORK_DIR [JOBS]
#   ABI          arm64-v8a or armeabi-v7a
#   SOURCE_LIST  file with one source path per line
set -euo pipefail
abi=$1 list=$2 root=$3 work=$4 jobs=${5:-2}
api=21

case "$abi" in
  arm64-v8a)
    triple=aarch64-linux-android$api gnu=aarch64-linux-gnu
    arch_flags=() ;;
  armeabi-v7a)
    triple=armv7a-linux-androideabi$api gnu=arm-linux-gnueabihf
    # The NDK's armeabi-v7a calling convention (softfp); only the calling
    # convention differs from the armhf headers, not any type's size.
    arch_flags=(-march=armv7-a -mfloat-abi=softfp -mfpu=vfpv3-d16 -mthumb) ;;
  *) echo "unknown ABI $abi" >&2; exit 2 ;;
esac

for dir in /usr/$gnu/include/c++/12 /usr/include/android/android /usr/include/android/nativehelper; do
  [ -d "$dir" ] || { echo "missing $dir: run scripts/setup.sh" >&2; exit 1; }
done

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
flags=(--target="$triple" "${arch_flags[@]}" -std=c++17 -fsyntax-only
  -nostdinc -nostdinc++
  -isystem "/usr/$gnu/include/c++/12" -isystem "/usr/$gnu/include/c++/12/$gnu" -isystem "/usr/$gnu/include/c++/12/backward"
  -isystem "$resource/include" -isystem "/usr/$gnu/include" -isystem "$inc"
  -isystem /usr/include/android/nativehelper -isystem /usr/include/android
  -include "$inc/bionic-annotations.h" -DSALON_BRIDGE_JNI
  -I"$root" -I"$root/engine/hosts/android" -I"$root/Classes" -I"$root/jni/multi/SystemFuction" -I"$root/proj.android/app/src/main/cpp"
  -Wall -Wextra -Wno-unused-parameter
  -Wshorten-64-to-32 -Wformat=2 -Werror=shorten-64-to-32 -Werror=format -Werror=format-security
  -Werror=format-nonliteral)

# The standard headers nearly every file includes, parsed once per ABI and
# read back by every file: the check takes half the time. (A file that lacks
# one of these includes still fails in the host build, which has no such
# header.)
pch_source=$inc/common.h
printf '#include <%s>\n' algorithm cmath cstdint cstdio cstring functional map memory set sstream string \
  unordered_map vector GLES2/gl2.h > "$pch_source"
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
echo "$abi: $count files compiled, $warnings warnings"
