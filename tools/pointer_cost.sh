#!/usr/bin/env bash
# What each program costs while the pointer moves over it: every program in a window under Xvfb,
# on the same screens as idle_cost.sh, with the X pointer going round a circle of 150 px about the
# window's centre, 4 px a step and 50 steps a second, for 10 s; the processor time of the program
# and of the X server over that period as per cent of one core. The first row is a bare SDL window
# that draws nothing, under the same pointer.
#   tools/pointer_cost.sh BIN_DIR [SECONDS]
set -u
bin=${1:?usage: pointer_cost.sh BIN_DIR [SECONDS]}
secs=${2:-10}
here=$(dirname "$0")
. "$here/cost_common.sh"

tmp=$(mktemp -d)
# shellcheck disable=SC2046
cc -O2 -o "$tmp/move_pointer" "$here/move_pointer.c" $(pkg-config --cflags --libs x11 xtst) -lm ||
  { echo "pointer_cost.sh: cannot build move_pointer" >&2; rm -rf "$tmp"; exit 1; }
# shellcheck disable=SC2046
cc -O2 -o "$tmp/bare_window" "$here/bare_window.c" $(pkg-config --cflags --libs sdl2) ||
  { echo "pointer_cost.sh: cannot build bare_window" >&2; rm -rf "$tmp"; exit 1; }

cost_start_xvfb :58
trap 'kill $cost_xvfb 2>/dev/null; rm -rf "$tmp"' EXIT

# Moves the pointer over the window the screen is in for the measured period.
move() {
  if [ -n "$COST_WINDOW" ]; then "$tmp/move_pointer" "$COST_WINDOW" "$secs"; else sleep "$secs"; fi
}

cost_header
cost_screen "bare SDL window" "$tmp/bare_window" "" move
for entry in "${cost_screens[@]}"; do
  IFS='|' read -r label name steps <<<"$entry"
  cost_screen "$label" "$bin/$name" "$steps" move
done
