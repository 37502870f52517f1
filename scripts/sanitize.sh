#!/usr/bin/env bash
# AddressSanitizer + UndefinedBehaviorSanitizer run: builds in build-asan/
# only what its tests need (the engine, game, whole-game and soak tests, and
# the program they drive), then runs those tests with leak checking on. A
# sanitizer report fails the test it appears in. The GL driver's and the
# audio library's own allocations are suppressed as listed, with reasons, in
# scripts/sanitizers/lsan.supp; our own leaks are never suppressed.
#
# SANITIZE_TESTS overrides the ctest regular expression of tests to run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-asan"
jobs=${JOBS:-$(nproc)}

started=$(date +%s)
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DSALON_BUILD_BENCH=OFF >/dev/null

# Test programs of the areas run here (the JVM bridge is left out: a Java
# VM does not start under AddressSanitizer without preloading it). The
# scene areas (spa, makeup, dress-up, scenes) are left to the whole-game
# case and the monkey, which play every scene: under the sanitizers they
# would take most of a two-core machine's CI time. SANITIZE_ALL=1 runs them.
areas=(engine_core engine_render engine_ui engine_content engine_armature
       game_grid game_shell game_album scribble game_flow)
if [ "${SANITIZE_ALL:-0}" = 1 ]; then
  areas+=(game_dress game_makeup game_spa game_scenes)
fi
targets=(salon soak_writer)
for a in "${areas[@]}"; do targets+=("test_$a"); done
cmake --build "$out" -j"$jobs" --target "${targets[@]}"
echo "sanitize: build took $(( $(date +%s) - started )) s"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$out"
# The whole-game test plays once, to the saved photo: its second case (the
# dialogs) covers no code the first and the monkey do not reach.
if [ -z "${SANITIZE_TESTS:-}" ]; then
  echo "sanitize: whole game to the saved photo"
  SDL_AUDIODRIVER=dummy tests/game_flow/test_game_flow --gtest_brief=1 \
    --gtest_filter='GameFlowTest.FromLoadingThroughEveryPlaySceneToTheSavedPhoto'
fi
unit=("${areas[@]/game_flow}")
regex=${SANITIZE_TESTS:-"^($(IFS='|'; echo "${unit[*]}" | sed 's/||*/|/g; s/^|//; s/|$//')|soak_monkey)$"}
# LeakSanitizer's exit-time tracer now and then crashes while it suspends the
# process's threads ("Tracer caught signal 11", "LeakSanitizer has
# encountered a fatal error") after every test of an area has passed, so the
# leak check never ran. Only then are the failed areas run once more, with
# the leak check and then, if the tracer crashes again, without it (memory
# errors and undefined behaviour still checked), and the run says so; a
# leak, a memory error, undefined behaviour or a failing test fails at once.
log=$(mktemp)
set +e
ctest --output-on-failure -j"$jobs" -R "$regex" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  if grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
     ! grep -qE "detected memory leaks|ERROR: AddressSanitizer|runtime error:|\[  FAILED  \]" "$log"; then
    echo "sanitize: the leak checker itself crashed; running the failed areas once more"
    if ! ctest --output-on-failure --rerun-failed 2>&1 | tee "$log"; then
      if grep -qE "detected memory leaks|ERROR: AddressSanitizer|runtime error:|\[  FAILED  \]" "$log" ||
         ! grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
        rm -f "$log"
        exit 1
      fi
      echo "sanitize: the leak checker crashed again; the failed areas once more without leak checking"
      ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure --rerun-failed
    fi
    rm -f "$log"
  else
    rm -f "$log"
    exit "$status"
  fi
fi
rm -f "$log"
echo "sanitize: build and tests took $(( $(date +%s) - started )) s"
