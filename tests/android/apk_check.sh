#!/usr/bin/env bash
# Packages the content pack and the manifest the way the Gradle build lays
# them out (assets/ plus the manifest, the package name put in as the
# manifest merger does from the namespace), aligns the package, signs it
# with a key made for this run only and verifies the signature. There is no
# classes.dex and no native library here: dexing and linking for Android
# need the SDK and NDK.
#
# Usage: apk_check.sh MANIFEST CONTENT_DIR WORK_DIR
set -euo pipefail
manifest=$1 content=$2 work=$3
package=com.common.android.beautysalon
framework=/usr/share/android-framework-res/framework-res.apk
for tool in aapt zipalign apksigner keytool; do
  command -v "$tool" > /dev/null || { echo "missing $tool: run scripts/setup.sh" >&2; exit 1; }
done
[ -f "$framework" ] || { echo "missing $framework: run scripts/setup.sh" >&2; exit 1; }
[ -d "$content" ] || { echo "no content pack at $content" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
sed "s|<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">|<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"$package\" android:versionCode=\"1\" android:versionName=\"1.0\">|" \
  "$manifest" > "$work/AndroidManifest.xml"
grep -q "package=\"$package\"" "$work/AndroidManifest.xml" || { echo "manifest opening tag not as expected" >&2; exit 1; }

aapt package -f -M "$work/AndroidManifest.xml" -I "$framework" --min-sdk-version 21 --target-sdk-version 33 \
  -A "$content" -F "$work/unaligned.apk"
zipalign -f 4 "$work/unaligned.apk" "$work/aligned.apk"
zipalign -c 4 "$work/aligned.apk"

# A throwaway key: made here, used once, deleted with the work folder.
keytool -genkeypair -keystore "$work/throwaway.jks" -storepass throwaway -keypass throwaway -alias throwaway \
  -keyalg RSA -keysize 2048 -validity 1 -dname "CN=throwaway test key" > /dev/null 2>&1
apksigner sign --ks "$work/throwaway.jks" --ks-pass pass:throwaway --ks-key-alias throwaway \
  --out "$work/signed.apk" "$work/aligned.apk"
apksigner verify --min-sdk-version 21 --verbose "$work/signed.apk" | tee "$work/verify.txt"
grep -q '^Verified using v2 scheme (APK Signature Scheme v2): true' "$work/verify.txt"

# What the running app relies on.
aapt dump badging "$work/signed.apk" > "$work/badging.txt"
grep -q "^package: name='$package'" "$work/badging.txt"
grep -q "^launchable-activity: name='com.common.android.LaunchActivity'" "$work/badging.txt"
grep -q "^sdkVersion:'21'" "$work/badging.txt"
aapt dump xmltree "$work/signed.apk" AndroidManifest.xml > "$work/manifest-tree.txt"
grep -q 'android:screenOrientation(0x0101001e)=(type 0x10)0x1' "$work/manifest-tree.txt" \
  || { echo "the activity is not portrait" >&2; exit 1; }
# Every content file is in assets/ under its own name.
expected=$(cd "$content" && find . -type f | sed 's|^\./|assets/|' | sort)
actual=$(aapt list "$work/signed.apk" | grep '^assets/' | sort)
[ "$expected" = "$actual" ] || { echo "the package's assets differ from the content pack" >&2; diff <(echo "$expected") <(echo "$actual") | head; exit 1; }
# Sounds are stored, not deflated: the audio player opens them as file
# descriptors into the package, which only works for stored entries.
deflated=$(aapt list -v "$work/signed.apk" | awk '$2 != "Stored" && $NF ~ /\.(mp3|ogg|wav)$/ {print $NF}')
[ -z "$deflated" ] || { echo "compressed sounds: $deflated" >&2; exit 1; }
echo "package $package: $(echo "$actual" | wc -l) assets, aligned, signed and verified"
