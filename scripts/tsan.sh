#!/usr/bin/env bash
# ThreadSanitizer run over the picture decoding workers: builds the one test
# program of tests/engine_threads (the engine and the test support, no game)
# in build-tsan/ and runs it. A data race or a lock-order problem reported
# in our code fails the run; the GL driver's own threads are suppressed as
# listed, with reasons, in scripts/sanitizers/tsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-tsan"
jobs=${JOBS:-$(nproc)}

started=$(date +%s)
flags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
  -DSALON_BUILD_BENCH=OFF -DSALON_BUILD_CONTENT=OFF >/dev/null
cmake --build "$out" -j"$jobs" --target test_engine_threads
echo "tsan: build took $(( $(date +%s) - started )) s"

export TSAN_OPTIONS="suppressions=$root/scripts/sanitizers/tsan.supp:halt_on_error=1:second_deadlock_stack=1:report_signal_unsafe=0"
"$out/tests/engine_threads/test_engine_threads" --gtest_brief=1
echo "tsan: build and tests took $(( $(date +%s) - started )) s"
