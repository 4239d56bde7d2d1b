# Shared by idle_cost.sh and pointer_cost.sh (sourced, not run): the screens both measure, an
# Xvfb of their own, reaching a screen in a program and the processor time of a period there.

# screen | program | how to get there: xdotool key names, or click:X,Y for a left click there
cost_screens=(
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

cost_settle=4

# Starts a 1024x768 Xvfb on display $1, waits until it answers and points DISPLAY at it; its pid
# is left in cost_xvfb and it is ended when the script exits.
cost_start_xvfb() {
  Xvfb "$1" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  cost_xvfb=$!
  trap 'kill $cost_xvfb 2>/dev/null' EXIT
  for _ in $(seq 50); do xdpyinfo -display "$1" >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY=$1 SDL_AUDIODRIVER=dummy
  cost_hz=$(getconf CLK_TCK)
}

# Processor ticks (user + system) a process has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

cost_header() { printf '%-22s %9s %9s\n' screen program% xserver%; }

# cost_screen LABEL PROGRAM STEPS COMMAND...
# Starts PROGRAM, waits for its window, takes STEPS to reach the screen and lets it settle, then
# runs COMMAND (which must take $secs seconds; COST_WINDOW holds the window id for it) and prints the
# processor time of the program and of the X server over it as per cent of one core.
cost_screen() {
  local label=$1 program=$2 steps=$3
  shift 3
  [ -x "$program" ] || { printf '%-22s %9s\n' "$label" missing; return; }
  "$program" >/dev/null 2>&1 &
  local pid=$! win="" step xy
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
  sleep $cost_settle
  local p0 x0 p1 x1 alive=yes
  p0=$(ticks $pid) x0=$(ticks $cost_xvfb)
  COST_WINDOW=$win "$@"
  p1=$(ticks $pid) x1=$(ticks $cost_xvfb)
  kill -0 $pid 2>/dev/null || alive=no
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  if [ $alive = no ]; then
    printf '%-22s %9s\n' "$label" ended
  else
    awk -v l="$label" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v hz=$cost_hz -v s="$secs" \
      'BEGIN { printf "%-22s %9.1f %9.1f\n", l, 100 * p / (hz * s), 100 * x / (hz * s) }'
  fi
}
