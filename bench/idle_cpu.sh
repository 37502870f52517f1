#!/usr/bin/env bash
# Idle cost in the desktop window: CPU-seconds the game burns over a fixed
# time on a screen left alone, on the home screen (only the snow moves) and
# on a still makeup screen (just arrived, nothing moving), under a virtual X
# server. The taps that lead there are placed for a 1080 x 1920 window. Given two builds it measures them in turns (A B A B) so that the
# machine's drift reaches both; every figure says the cores, LP_NUM_THREADS
# and the load.
#
#   bench/idle_cpu.sh [--seconds S] [--size WxH] [--rounds N] [--screens "home makeup"] SALON [SALON_B]
#
# SALON is a desktop build of the game (build/proj.linux/salon); its content
# pack is the one beside it unless SALON_CONTENT names another. Needs Xvfb
# and xdotool (scripts/setup.sh installs both).
set -euo pipefail
seconds=20
size=1080x1920
rounds=2
screens="home makeup"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --screens) screens=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--seconds S] [--size WxH] [--rounds N] SALON [SALON_B]" >&2; exit 2; }
builds=("$@")
w=${size%x*}
h=${size#*x}
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d /tmp/idle_cpu_XXXXXX)
display=:$(( 90 + RANDOM % 500 ))
Xvfb "$display" -screen 0 "$((w + 40))x$((h + 40))x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1

# CPU-seconds (user + system) of a process so far.
cpu() { awk -v t="$(getconf CLK_TCK)" '{ print ($14 + $15) / t }' "/proc/$1/stat"; }

# Waits (up to 60 s) for the game's log to name a scene.
wait_scene() {
  local log=$1 scene=$2
  for _ in $(seq 600); do
    grep -q "event: scene $scene" "$log" && return 0
    sleep 0.1
  done
  echo "  ($scene never came; scenes seen: $(grep -o 'event: scene [A-Za-z]*' "$log" | cut -d' ' -f3 | tr '\n' ' '))" >&2
  return 1
}

# A tap at a point of a 1080 x 1920 frame (scaled to the window).
tap() {
  local win=$1 x=$2 y=$3
  xdotool mousemove --window "$win" "$(( x * w / 1080 ))" "$(( y * h / 1920 ))" mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep "${4:-1}"
}

# One measurement: starts the build, brings it to the screen, waits for it
# to settle and counts its CPU time over the measured seconds.
measure() {
  local salon=$1 screen=$2
  local log="$work/log.txt" dir="$work/w$RANDOM"
  mkdir -p "$dir"
  local content=()
  [ -n "${SALON_CONTENT:-}" ] && content=(--content "$SALON_CONTENT")
  "$salon" --size "$size" --writable "$dir" "${content[@]}" >"$log" 2>&1 &
  local pid=$!
  wait_scene "$log" Home
  sleep 2
  local win
  win=$(xdotool search --pid "$pid" | head -1)
  if [ "$screen" = makeup ]; then
    # Where the buttons lie on a 1080 x 1920 frame (from the scene trees).
    tap "$win" 540 1382 3       # play
    tap "$win" 184 1225 3       # the second model: the spa
    wait_scene "$log" Spa
    sleep 2
    # Next pages the shelf on; on its last page it leaves for makeup.
    for _ in $(seq 10); do
      grep -q "event: scene MakeUp" "$log" && break
      tap "$win" 962 1313 2
    done
    wait_scene "$log" MakeUp
    sleep 3
  fi
  # Nobody touches from here: the capped ambient rate starts three seconds on.
  sleep 5
  local before after
  before=$(cpu "$pid")
  sleep "$seconds"
  after=$(cpu "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$after" -v b="$before" -v s="$seconds" '{}END{ printf "%.2f CPU-s (%.1f %% of a core)", a - b, 100 * (a - b) / s }' </dev/null
}

cores=$(nproc)
echo "== idle cost over ${seconds} s at ${size}, desktop window under Xvfb: ${cores} cores, LP_NUM_THREADS=${LP_NUM_THREADS}, load $(cut -d' ' -f1 /proc/loadavg) =="
for round in $(seq "$rounds"); do
  for screen in $screens; do
    for b in "${!builds[@]}"; do
      label=$([ ${#builds[@]} -gt 1 ] && { [ "$b" = 0 ] && echo "A" || echo "B"; } || echo "")
      printf "round %d  %-7s %-2s %s   (load %s)\n" "$round" "$screen" "$label" "$(measure "${builds[$b]}" "$screen")" \
        "$(cut -d' ' -f1 /proc/loadavg)"
    done
  done
done
