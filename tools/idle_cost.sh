#!/usr/bin/env bash
# What each program costs while its screen stands still: every program in a window under Xvfb,
# left on a screen for a few seconds, then the processor time of the program and of the X server
# over 10 s, as per cent of one core.
#   tools/idle_cost.sh BIN_DIR [SECONDS]
set -u
bin=${1:?usage: idle_cost.sh BIN_DIR [SECONDS]}
secs=${2:-10}
. "$(dirname "$0")/cost_common.sh"

cost_start_xvfb :57
cost_header
for entry in "${cost_screens[@]}"; do
  IFS='|' read -r label name steps <<<"$entry"
  cost_screen "$label" "$bin/$name" "$steps" sleep "$secs"
done
