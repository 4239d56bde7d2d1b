#!/usr/bin/env bash
# Smoke run in real windows under Xvfb: each built program starts, shows a frame, is photographed
# and ends with exit code 0 on its exit keys.
#   tests/smoke.sh BIN_DIR [SHOT_DIR]
set -u
bin=${1:?usage: smoke.sh BIN_DIR [SHOT_DIR]}
shots=${2:-$bin/../smoke}
mkdir -p "$shots"

# program | what ends it, in order: xdotool key names, or click:X,Y for a left click there
programs=(
  "pendra|click:240,180 Escape Escape"
  "quillo|click:130,100 Escape"
  "swap|click:100,100 Escape"
  "uncover|click:100,100 Escape"
  "quiz|Escape"
  "duet|Escape"
  "pairs|Escape"
  "recall|Escape"
  "crayon|click:60,100 click:480,60 Escape"
  "kaleidoscope|click:140,100 click:400,300 Escape"
  "sums|Escape"
  "spell|Escape"
  "lights|Escape"
  "glide|Escape"
  "click|Escape"
)

display=:97
Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo -display $display >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

failed=0 ran=0
for entry in "${programs[@]}"; do
  name=${entry%%|*}
  keys=${entry#*|}
  [ -x "$bin/$name" ] || continue
  ran=$((ran + 1))
  "$bin/$name" >"$shots/$name.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --sync --onlyvisible --pid $pid 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  sleep 2
  import -display $display -window root "$shots/$name.png" 2>/dev/null
  if [ -n "$win" ]; then
    for key in $keys; do
      xdotool windowactivate --sync "$win" 2>/dev/null
      case $key in
        click:*)
          xy=${key#click:}
          xdotool mousemove --window "$win" "${xy%,*}" "${xy#*,}" click 1
          sleep 2
          import -display $display -window root "$shots/$name-2.png" 2>/dev/null
          ;;
        *) xdotool key --window "$win" "$key" 2>/dev/null || xdotool key "$key" ;;
      esac
      sleep 0.5
    done
  fi
  code=timeout
  for _ in $(seq 100); do
    if ! kill -0 $pid 2>/dev/null; then wait $pid; code=$?; break; fi
    sleep 0.1
  done
  if [ "$code" = 0 ]; then
    echo "smoke: $name passed"
  else
    echo "smoke: $name FAILED (exit $code)"; cat "$shots/$name.log"
    kill -9 $pid 2>/dev/null
    failed=$((failed + 1))
  fi
done
echo "smoke: $((ran - failed)) passed, $failed failed"
[ $failed = 0 ]
