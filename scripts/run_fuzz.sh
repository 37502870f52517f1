#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs
# each one for a bounded number of inputs, starting from its seed corpus in
# fuzz/corpus/<name>/ (new inputs found go to build-fuzz/corpus/, the
# committed seeds are not touched). Fails when a target crashes or asks for
# more memory at once than any sane input needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S fuzz -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j"${JOBS:-$(nproc)}"

runs=${FUZZ_RUNS:-20000}
seconds=${FUZZ_SECONDS:-60}
status=0
while read -r target; do
  [ -n "$target" ] || continue
  name=${target%_fuzz}
  work="$out/corpus/$name"
  mkdir -p "$work" "$out/artifacts/$name"
  seeds=()
  if [ -d "fuzz/corpus/$name" ]; then seeds+=("fuzz/corpus/$name"); fi
  echo "fuzz: $target ($runs inputs, at most ${seconds}s)"
  # No single allocation may pass the malloc limit: a loader that sizes a
  # buffer from a header it has not checked is caught on the first such input.
  if ! "$out/$target" -runs="$runs" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=256 \
        -artifact_prefix="$out/artifacts/$name/" "$work" "${seeds[@]}" >"$out/$name.log" 2>&1; then
    echo "fuzz: $target FAILED (see $out/$name.log and $out/artifacts/$name/)"
    tail -n 40 "$out/$name.log"
    status=1
  else
    tail -n 1 "$out/$name.log"
  fi
done <"$out/fuzz_targets.txt"
exit $status
