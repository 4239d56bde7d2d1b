#!/usr/bin/env bash
# Smoke run in real windows under Xvfb: each built program starts, shows a frame, is photographed
# and ends with exit code 0 on its exit keys. Two passes:
#   window:      an X server with its one 1024x768 mode, so every program opens its window;
#   full screen: the server also offers 800x600 and 1024x768 at 60 Hz (added through XRandR), so
#                every program switches the display to its own size; its window must then lie at
#                (0, 0) and fill the whole display, and the spelling program's F key, pressed
#                twice, must bring it back there.
# In both passes, on each program's first screen, the pointer is moved about and left still: what
# the window then shows must be what it shows after the window system asks for it again, and
# what it shows after the whole frame is drawn anew (the about text shown and taken away). No
# program may print an X error.
#   tests/smoke.sh BIN_DIR [SHOT_DIR]
set -u
bin=${1:?usage: smoke.sh BIN_DIR [SHOT_DIR]}
shots=${2:-$bin/../smoke}
modes_tool=$bin/../tests/xvfb_modes
expose_tool=$bin/../tests/x_expose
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

export SDL_AUDIODRIVER=dummy
failed=0 ran=0
xvfb=""
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null' EXIT

start_server() {  # DISPLAY
  Xvfb "$1" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo -display "$1" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "smoke: no X server on $1"
  return 1
}

stop_server() {
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
  xvfb=""
}

# The window's place and size and the display's size, as "X Y W H RW RH".
geometry() {  # WINDOW
  local info root
  info=$(xwininfo -id "$1" 2>/dev/null)
  root=$(xwininfo -root 2>/dev/null)
  echo "$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")" \
    "$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")" \
    "$(awk '/Width:/ {print $2}' <<<"$info")" "$(awk '/Height:/ {print $2}' <<<"$info")" \
    "$(awk '/Width:/ {print $2}' <<<"$root")" "$(awk '/Height:/ {print $2}' <<<"$root")"
}

# Full screen: the window at the origin, as large as the frame, filling the display.
check_full_screen() {  # NAME WINDOW WHEN
  local want="0 0 800 600 800 600" got
  [ "$1" = pendra ] && want="0 0 1024 768 1024 768"
  got=$(geometry "$2")
  if [ "$got" != "$want" ]; then
    echo "smoke: $1 full screen $3: window and display are '$got', not '$want'"
    return 1
  fi
}

# Pixels that differ between two screenshots (0 when they are the same).
differing() {  # A B
  compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }'
}

# The frame shown after the pointer has moved is the frame a full redraw gives: the window is
# asked to draw itself again (what it sends then is what it holds), and the frame is drawn anew
# (the about text, X, shown and taken away by a key that does nothing else, F11).
repaint_check() {  # NAME WINDOW TAG
  local name=$1 win=$2 tag=$3 i d
  xdotool windowactivate --sync "$win" 2>/dev/null
  for i in $(seq 0 39); do
    xdotool mousemove --window "$win" $((200 + i * 9)) $((150 + (i * 37) % 300)) 2>/dev/null
    sleep 0.03
  done
  xdotool mousemove --window "$win" 411 333 2>/dev/null
  sleep 0.7
  import -display "$DISPLAY" -window root "$shots/$tag-moved.png" 2>/dev/null
  "$expose_tool" "$win" || return 1
  sleep 0.7
  import -display "$DISPLAY" -window root "$shots/$tag-exposed.png" 2>/dev/null
  d=$(differing "$shots/$tag-moved.png" "$shots/$tag-exposed.png")
  if [ "$d" != 0 ]; then
    echo "smoke: $name: $d pixels differ after the window was asked to draw itself again"
    return 1
  fi
  xdotool key --window "$win" x 2>/dev/null
  sleep 0.5
  # Twice: the click-through program draws the state from before each event.
  xdotool key --window "$win" F11 2>/dev/null
  sleep 0.3
  xdotool key --window "$win" F11 2>/dev/null
  sleep 0.7
  import -display "$DISPLAY" -window root "$shots/$tag-redrawn.png" 2>/dev/null
  d=$(differing "$shots/$tag-moved.png" "$shots/$tag-redrawn.png")
  if [ "$d" != 0 ]; then
    echo "smoke: $name: $d pixels differ after the whole frame was drawn anew"
    return 1
  fi
}

run_program() {  # PASS NAME KEYS
  local pass=$1 name=$2 keys=$3 tag=$2 ok=1 win="" pid code key xy
  [ "$pass" = full ] && tag=$name-full
  "$bin/$name" >"$shots/$tag.log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  sleep 2
  import -display "$DISPLAY" -window root "$shots/$tag.png" 2>/dev/null
  if [ -n "$win" ]; then
    repaint_check "$name" "$win" "$tag" || ok=0
    if [ "$pass" = full ]; then
      check_full_screen "$name" "$win" "at start" || ok=0
      if [ "$name" = spell ]; then
        for key in f f; do
          xdotool key --window "$win" "$key" 2>/dev/null
          sleep 1.5
          win=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n 1)
        done
        import -display "$DISPLAY" -window root "$shots/$tag-2.png" 2>/dev/null
        check_full_screen "$name" "$win" "after F twice" || ok=0
      fi
    fi
    for key in $keys; do
      xdotool windowactivate --sync "$win" 2>/dev/null
      case $key in
        click:*)
          xy=${key#click:}
          xdotool mousemove --window "$win" "${xy%,*}" "${xy#*,}" click 1
          sleep 2
          import -display "$DISPLAY" -window root "$shots/$tag-2.png" 2>/dev/null
          ;;
        *) xdotool key --window "$win" "$key" 2>/dev/null || xdotool key "$key" ;;
      esac
      sleep 0.5
    done
  else
    echo "smoke: $name showed no window"
    ok=0
  fi
  code=timeout
  for _ in $(seq 100); do
    if ! kill -0 $pid 2>/dev/null; then wait $pid; code=$?; break; fi
    sleep 0.1
  done
  # A program that ends on a key press may close its window before xdotool sends the release,
  # which then stays pressed in the server and would end the next program at once.
  xdotool keyup Escape f 2>/dev/null
  [ "$code" = 0 ] || ok=0
  if grep -q "X Error" "$shots/$tag.log"; then
    echo "smoke: $name ($pass) printed an X error"
    ok=0
  fi
  if [ $ok = 1 ]; then
    echo "smoke: $name ($pass) passed"
  else
    echo "smoke: $name ($pass) FAILED (exit $code)"; cat "$shots/$tag.log"
    kill -9 $pid 2>/dev/null
    failed=$((failed + 1))
  fi
}

run_pass() {  # PASS DISPLAY
  export DISPLAY=$2
  start_server "$2" || { failed=$((failed + 1)); return; }
  if [ "$1" = full ]; then
    if ! "$modes_tool" 800x600@60 --set 1024x768@60; then
      echo "smoke: cannot add display modes with $modes_tool"
      failed=$((failed + 1))
      stop_server
      return
    fi
  fi
  local entry
  for entry in "${programs[@]}"; do
    [ -x "$bin/${entry%%|*}" ] || continue
    ran=$((ran + 1))
    run_program "$1" "${entry%%|*}" "${entry#*|}"
  done
  stop_server
}

run_pass window :97
run_pass full :98
echo "smoke: $((ran - failed)) passed, $failed failed"
[ $failed = 0 ]
