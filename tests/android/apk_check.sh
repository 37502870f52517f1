#!/usr/bin/env bash
# Packages the content pack, the resources next to the manifest and the
# manifest the way the Gradle build lays them out (assets/, res/ and the
# manifest, the package name and ${applicationId} put in as the manifest
# merger does from the namespace), aligns the package, signs it
# with a key made for this run only and verifies the signature. There is no
# classes.dex and no game library here: dexing and linking the game for
# Android need the SDK and NDK. A small library of one function, linked with
# lld for arm64-v8a, stands in for it, stored uncompressed as the Gradle
# build stores the game's: the alignment (zipalign -p) must start its bytes
# on a memory page so that Android can map it straight from the package.
#
# Usage: apk_check.sh MANIFEST CONTENT_DIR WORK_DIR MIN_SDK TARGET_SDK
#   MIN_SDK, TARGET_SDK  the Gradle build's levels (proj.android/gradle.properties)
set -euo pipefail
manifest=$1 content=$2 work=$3 min_sdk=$4 target_sdk=$5
package=com.common.android.beautysalon
framework=/usr/share/android-framework-res/framework-res.apk
for tool in aapt zipalign apksigner keytool clang ld.lld python3; do
  command -v "$tool" > /dev/null || { echo "missing $tool: run scripts/setup.sh" >&2; exit 1; }
done
[ -f "$framework" ] || { echo "missing $framework: run scripts/setup.sh" >&2; exit 1; }
[ -d "$content" ] || { echo "no content pack at $content" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
sed "s|<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">|<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"$package\" android:versionCode=\"1\" android:versionName=\"1.0\">|" \
  "$manifest" | sed "s|\${applicationId}|$package|g" > "$work/AndroidManifest.xml"
grep -q "package=\"$package\"" "$work/AndroidManifest.xml" || { echo "manifest opening tag not as expected" >&2; exit 1; }

aapt package -f -M "$work/AndroidManifest.xml" -I "$framework" --min-sdk-version "$min_sdk" \
  --target-sdk-version "$target_sdk" -S "$(dirname "$manifest")/res" -A "$content" -F "$work/unaligned.apk"
library=lib/arm64-v8a/libpageprobe.so
mkdir -p "$work/native/lib/arm64-v8a"
printf 'extern "C" int salon_page_probe(int x) { return x + 1; }\n' > "$work/probe.cpp"
clang++ --target=aarch64-linux-android"$min_sdk" -fPIC -fuse-ld=lld -nostdlib -shared -Wl,-z,max-page-size=16384 \
  "$work/probe.cpp" -o "$work/native/$library"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "a").write(sys.argv[2], sys.argv[3], zipfile.ZIP_STORED)' \
  "$work/unaligned.apk" "$work/native/$library" "$library"
zipalign -p -f 4 "$work/unaligned.apk" "$work/aligned.apk"
zipalign -c -p 4 "$work/aligned.apk"

# A throwaway key: made here, used once, deleted with the work folder.
keytool -genkeypair -keystore "$work/throwaway.jks" -storepass throwaway -keypass throwaway -alias throwaway \
  -keyalg RSA -keysize 2048 -validity 1 -dname "CN=throwaway test key" > /dev/null 2>&1
apksigner sign --ks "$work/throwaway.jks" --ks-pass pass:throwaway --ks-key-alias throwaway \
  --out "$work/signed.apk" "$work/aligned.apk"
apksigner verify --min-sdk-version 21 --verbose "$work/signed.apk" | tee "$work/verify.txt"
grep -q '^Verified using v2 scheme (APK Signature Scheme v2): true' "$work/verify.txt"
zipalign -c -p 4 "$work/signed.apk"
# Where the library's bytes start in the signed package: on a 4 KB page and
# stored, or Android would have to extract it.
python3 - "$work/signed.apk" "$library" <<'EOP'
import struct, sys, zipfile
path, name = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(path) as z:
    info = z.getinfo(name)
with open(path, 'rb') as f:
    f.seek(info.header_offset)
    header = f.read(30)
name_length, extra_length = struct.unpack('<HH', header[26:30])
start = info.header_offset + 30 + name_length + extra_length
if info.compress_type != zipfile.ZIP_STORED:
    sys.exit(f'{name} is compressed')
if start % 4096:
    sys.exit(f'{name} starts at {start}, not on a 4096-byte page')
print(f'{name}: stored, starts at {start} (page {start // 4096})')
EOP

# What the running app relies on.
aapt dump badging "$work/signed.apk" > "$work/badging.txt"
grep -q "^package: name='$package'" "$work/badging.txt"
grep -q "^launchable-activity: name='com.common.android.LaunchActivity'" "$work/badging.txt"
grep -q "^sdkVersion:'$min_sdk'" "$work/badging.txt"
grep -q "^targetSdkVersion:'$target_sdk'" "$work/badging.txt" \
  || { echo "the package's target level is not the Gradle build's $target_sdk" >&2; exit 1; }
aapt dump xmltree "$work/signed.apk" AndroidManifest.xml > "$work/manifest-tree.txt"
grep -q 'android:screenOrientation(0x0101001e)=(type 0x10)0x1' "$work/manifest-tree.txt" \
  || { echo "the activity is not portrait" >&2; exit 1; }
# The mail pictures' file provider, named after the package.
grep -q "android:authorities(0x01010018)=\"$package.share\"" "$work/manifest-tree.txt" \
  || { echo "the file provider's authority is not $package.share" >&2; exit 1; }
# Every content file is in assets/ under its own name.
expected=$(cd "$content" && find . -type f | sed 's|^\./|assets/|' | sort)
actual=$(aapt list "$work/signed.apk" | grep '^assets/' | sort)
[ "$expected" = "$actual" ] || { echo "the package's assets differ from the content pack" >&2; diff <(echo "$expected") <(echo "$actual") | head; exit 1; }
# Sounds are stored, not deflated: the audio player opens them as file
# descriptors into the package, which only works for stored entries.
deflated=$(aapt list -v "$work/signed.apk" | awk '$2 != "Stored" && $NF ~ /\.(mp3|ogg|wav)$/ {print $NF}')
[ -z "$deflated" ] || { echo "compressed sounds: $deflated" >&2; exit 1; }
echo "package $package (levels $min_sdk to $target_sdk): $(echo "$actual" | wc -l) assets and a page-aligned library, signed and verified"
