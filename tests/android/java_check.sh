#!/usr/bin/env bash
# Compiles the Java host against a stand-in for the few Android SDK classes
# it uses, then reads the compiled classes back with javap: the bridge
# object must offer the methods the native bridge looks up (the 17 of its
# table and the album's), by name and descriptor, and the native methods
# the Java classes declare must be exactly the Java_com_common_android_* symbols the native glue exports.
#
# Usage: java_check.sh JAVAC JAVAP REPO_ROOT WORK_DIR GLUE_LIBRARY
set -euo pipefail
javac=$1 javap=$2 root=$3 work=$4 glue=$5
stubs=$root/tests/android/java-stubs
host=$root/proj.android/app/src/main/java
rm -rf "$work"
mkdir -p "$work/stubs" "$work/classes"
"$javac" -encoding UTF-8 -nowarn -d "$work/stubs" $(find "$stubs" -name '*.java')
"$javac" -encoding UTF-8 -Xlint:all -Werror -cp "$work/stubs" -d "$work/classes" $(find "$host" -name '*.java')

fail=0
# javap prints each method's declaration followed by its descriptor line.
"$javap" -p -s -cp "$work/classes" com.common.android.jni.VYSystemFunction > "$work/bridge.javap"
while read -r name descriptor; do
  if awk -v n="$name" -v d="$descriptor" '
      /^  [a-z].*\(/ { decl = $0; next }
      /descriptor:/ { if (decl ~ ("^  public [^(]*[ .]" n "\\(") && decl !~ / static / && $2 == d) found = 1 }
      END { exit found ? 0 : 1 }' "$work/bridge.javap"; then
    echo "ok   public $name $descriptor"
  else
    echo "FAILED: VYSystemFunction lacks public instance method $name $descriptor"; fail=1
  fi
done < "$root/tests/android/bridge_methods.txt"

# JNI names of every native method of the host's classes (no name here
# carries an underscore or a non-ASCII letter, so no escaping is needed).
classes=$(cd "$work/classes" && find com -name '*.class' | sed 's/\.class$//' | tr / .)
# One javap run for every class: each class's members follow its header line.
"$javap" -p -cp "$work/classes" $classes | awk '
  / (class|interface) [a-zA-Z0-9_.$]+/ && !/\(/ {
    for (i = 1; i <= NF; i++) if ($i == "class" || $i == "interface") cls = $(i + 1); next }
  / native / { sub(/\(.*/, ""); n = split($0, w, " "); name = w[n]; c = cls; gsub(/\./, "_", c);
               if (name ~ /_/ || c ~ /\$/) print "UNESCAPED " cls "." name; else print "Java_" c "_" name }' \
  > "$work/java-natives.txt"
sort -o "$work/java-natives.txt" "$work/java-natives.txt"
nm -D --defined-only "$glue" | awk '$2 == "T" && $3 ~ /^Java_com_common_android_/ {print $3}' | sort > "$work/glue-exports.txt"
if grep -q UNESCAPED "$work/java-natives.txt"; then
  echo "FAILED: native names that need JNI escaping:"; grep UNESCAPED "$work/java-natives.txt"; fail=1
fi
if ! diff -u "$work/java-natives.txt" "$work/glue-exports.txt" > "$work/natives.diff"; then
  echo "FAILED: native methods (-) and glue exports (+) differ:"; cat "$work/natives.diff"; fail=1
fi
echo "native methods, each exported by the glue:"
sed 's/^/  /' "$work/java-natives.txt"
[ $fail -eq 0 ] && echo "Java host: $(wc -l < "$root/tests/android/bridge_methods.txt") bridge methods and $(wc -l < "$work/java-natives.txt") native methods match"
exit $fail
