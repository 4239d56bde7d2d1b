#!/usr/bin/env bash
# What each program costs while its screen stands still: every program in a window under Xvfb,
# left on a screen for a few seconds, then the processor time of the program and of the X server
# over 10 s, as per cent of one core.
#   tools/idle_cost.sh BIN_DIR [SECONDS]
set -u
bin=${1:?usage: idle_cost.sh BIN_DIR [SECONDS]}
secs=${2:-10}
settle=4

# screen | program | how to get there: xdotool key names, or click:X,Y for a left click there
screens=(
  "pendra|pendra|"
  "quillo|quillo|"
  "swap|swap|"
  "uncover|uncover|"
  "quiz|quiz|"
  "duet|duet|"
  "pairs|pairs|"
  "recall|recall|"
  "crayon|crayon|"
  "kaleidoscope|kaleidoscope|"
  "sums|sums|"
  "spell|spell|"
  "lights|lights|"
  "glide|glide|"
  "click|click|"
  "pendra key list|pendra|F1"
  "pendra puzzle|pendra|click:240,180"
  "quillo round|quillo|click:130,100"
  "swap puzzle|swap|click:100,100"
  "uncover puzzle|uncover|click:100,100"
  "quiz key list|quiz|F1"
  "crayon picture|crayon|click:60,100"
  "kaleidoscope picture|kaleidoscope|click:140,100"
  "kaleidoscope pattern|kaleidoscope|click:140,100 click:400,300"
  "sums key list|sums|F1"
)

display=:57
Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo -display $display >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)

# Processor ticks (user + system) a process has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

printf '%-22s %9s %9s\n' screen program% xserver%
for entry in "${screens[@]}"; do
  IFS='|' read -r label name steps <<<"$entry"
  [ -x "$bin/$name" ] || { printf '%-22s %9s\n' "$label" missing; continue; }
  "$bin/$name" >/dev/null 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  sleep 2
  if [ -n "$win" ]; then
    xdotool windowactivate --sync "$win" 2>/dev/null
    xdotool mousemove --window "$win" 700 500 2>/dev/null
    for step in $steps; do
      case $step in
        click:*)
          xy=${step#click:}
          xdotool mousemove --window "$win" "${xy%,*}" "${xy#*,}" click 1
          sleep 2
          ;;
        *) xdotool key --window "$win" "$step" 2>/dev/null || xdotool key "$step" ;;
      esac
      sleep 0.5
    done
  fi
  sleep $settle
  p0=$(ticks $pid) x0=$(ticks $xvfb)
  sleep "$secs"
  p1=$(ticks $pid) x1=$(ticks $xvfb)
  alive=yes; kill -0 $pid 2>/dev/null || alive=no
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  if [ $alive = no ]; then
    printf '%-22s %9s\n' "$label" ended
  else
    awk -v l="$label" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v hz=$hz -v s="$secs" \
      'BEGIN { printf "%-22s %9.1f %9.1f\n", l, 100 * p / (hz * s), 100 * x / (hz * s) }'
  fi
done
