#!/usr/bin/env bash
# Repeated runs under Xvfb of what can go wrong when a program's window goes away: the spelling
# program's F key (each switch between full screen and its 800x600 window destroys the window and
# makes a new one), a held F key, and a program's close from its fatal notice. Each run has an X
# server of its own that offers 800x600 and 1024x768 at 60 Hz and is set to 1024x768, so the
# program opens full screen, as in the smoke run's full-screen pass.
#   switch (default): F pressed --presses times, --gap seconds apart, then Escape. Per run: whether
#                     the program died before Escape (and its exit code), whether it was left full
#                     screen or in a window, whether it printed an X error, its exit code at the
#                     end; with --count also the switches it made (new windows it mapped), from an
#                     xev on the root (one more client of the server, so left off by default).
#   hold:             F held --hold seconds (the server's auto-repeat on), every new window of the
#                     program given the input focus as soon as it is mapped, as a window manager
#                     would; the switches made (new windows the program maps) per hold; 1 is right.
#   close:            the program (--program, default spell) run from a copy of BIN_DIR with one
#                     data file cut short (--break, default images/pointer.bmp), so that it shows
#                     its fatal "... - press any key" notice; a key, then its exit code and
#                     whether it printed an X error.
#   --load keeps every core busy (one busy loop a core) for the whole of the runs.
#   tools/switch_stress.sh BIN_DIR [switch|hold|close] [--runs N] [--presses N] [--gap SECONDS]
#                          [--hold SECONDS] [--load] [--count] [--display :N] [--program NAME]
#                          [--break FILE] [--logs DIR]
set -u

usage() {
  sed -n '/^#   tools\/switch_stress.sh/,/^set -u/p' "$0" | sed '$d; s/^#//' >&2
  exit 2
}

[ $# -ge 1 ] || usage
bin=$1
shift
mode=switch runs=20 presses=16 gap=0.2 hold=1.8 load=0 count=0 display=:83 program=spell
broken=images/pointer.bmp logs=""
while [ $# -gt 0 ]; do
  case $1 in
    switch | hold | close) mode=$1 ;;
    --runs) runs=${2:?}; shift ;;
    --presses) presses=${2:?}; shift ;;
    --gap) gap=${2:?}; shift ;;
    --hold) hold=${2:?}; shift ;;
    --load) load=1 ;;
    --count) count=1 ;;
    --display) display=${2:?}; shift ;;
    --program) program=${2:?}; shift ;;
    --break) broken=${2:?}; shift ;;
    --logs) logs=${2:?}; shift ;;
    *) usage ;;
  esac
  shift
done
[ "$mode" = close ] || program=spell
modes_tool=$bin/../tests/xvfb_modes
for tool in Xvfb xdotool xdpyinfo xev timeout; do
  command -v $tool >/dev/null || { echo "switch_stress: $tool is missing (tools/setup.sh)" >&2; exit 1; }
done
[ -x "$bin/$program" ] || { echo "switch_stress: no $bin/$program" >&2; exit 1; }
[ -x "$modes_tool" ] || { echo "switch_stress: no $modes_tool" >&2; exit 1; }
if [ -e "/tmp/.X${display#:}-lock" ]; then
  echo "switch_stress: display $display is in use (--display :N for another)" >&2
  exit 1
fi

export DISPLAY=$display SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
[ -n "$logs" ] && mkdir -p "$logs"
xvfb="" pid="" load_pids=() watch_pids=()

# Everything this script started ends with it, however it ends.
stop_watch() {
  local p
  for p in "${watch_pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${watch_pids[@]}"; do wait "$p" 2>/dev/null; done
  watch_pids=()
}
stop_program() {
  [ -n "$pid" ] || return 0
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}
stop_server() {
  [ -n "$xvfb" ] || return 0
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=""
}
cleanup() {
  local p
  stop_watch
  stop_program
  stop_server
  for p in "${load_pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${load_pids[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# xdotool and the X clients, each bounded in time so that no run can hang the script.
xdo() { timeout 5 xdotool "$@" 2>/dev/null; }

# True while the process runs (a process that has ended but is not yet reaped does not count).
alive() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# A fresh server with the two 60 Hz modes, set to 1024x768.
start_server() {
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  local i
  for i in $(seq 100); do
    timeout 5 xdpyinfo >/dev/null 2>&1 && break
    alive $xvfb || { echo "switch_stress: Xvfb on $display did not start" >&2; return 1; }
    sleep 0.1
  done
  [ "$i" -lt 100 ] || { echo "switch_stress: no X server on $display" >&2; return 1; }
  timeout 10 "$modes_tool" 800x600@60 --set 1024x768@60 ||
    { echo "switch_stress: cannot add display modes" >&2; return 1; }
}

# Starts DIR/PROGRAM with its standard error in FILE and waits (up to 30 s) for its window, whose
# id is left in win; fails when none shows.
start_program() {  # DIR FILE
  "$1/$program" 2>"$2" >/dev/null &
  pid=$!
  win=""
  local _i
  for _i in $(seq 300); do
    win=$(xdo search --onlyvisible --pid $pid | head -n 1) && [ -n "$win" ] && return 0
    alive $pid || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to SECONDS for the program to end; its exit code (or "running") is left in code.
await_end() {  # SECONDS
  local _i
  code=running
  for _i in $(seq $(($1 * 10))); do
    if ! alive $pid; then
      wait $pid
      code=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The X error the program printed, as "BadWindow (X_SendEvent)", or "none".
x_error() {  # FILE
  grep -q "X Error" "$1" || { echo none; return; }
  local what op
  what=$(sed -n 's/^X Error of failed request: *\([A-Za-z]*\).*/\1/p' "$1" | head -n 1)
  op=$(sed -n 's/^ *Major opcode of failed request: *[0-9]* *(\(.*\)).*/\1/p' "$1" | head -n 1)
  echo "${what:-?} (${op:-?})"
}

# Where the program is: "full screen" (the display at 800x600) or "in a window" (at 1024x768).
where_now() {
  local size
  size=$(timeout 5 xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2 }')
  case $size in 800x600) echo "full screen" ;; 1024x768) echo "in a window" ;; *) echo "display $size" ;; esac
}

keep_log() {  # FILE RUN
  [ -n "$logs" ] && cp "$1" "$logs/$mode-$2.err"
  return 0
}

if [ $load = 1 ]; then
  for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    load_pids+=($!)
  done
fi

# Tallies over the runs.
deaths=0 errors=0 codes="" failed_starts=0
note_code() { codes="$codes $1"; }
code_summary() {
  [ -n "$codes" ] || { echo "-"; return; }
  tr ' ' '\n' <<<"$codes" | sed '/^$/d' | sort | uniq -c | awk '{ printf "%s%s x%s", (NR > 1 ? ", " : ""), $2, $1 }'
}

echo "switch_stress: $mode, $runs runs, program $program, load $([ $load = 1 ] && echo "on ($(nproc) busy loops)" || echo off)"

# ---------------------------------------------------------------------------------------------
# switch: F pressed again and again

# With --count, the windows mapped on the root are logged by xev alone (no process started for
# each, so as to change the run's timing as little as can be) and counted from its log.
start_log() {
  : >"$tmp/xev.log"
  timeout 600 stdbuf -oL xev -root -event substructure >"$tmp/xev.log" 2>/dev/null &
  watch_pids+=($!)
}
mapped() {
  awk '/^MapNotify/ { m = 1; next }
       m { if (match($0, /window 0x[0-9a-f]+/)) print substr($0, RSTART + 7, RLENGTH - 7); m = 0 }' \
    "$tmp/xev.log" | sort -u | wc -l
}

# An even number of presses leaves the program full screen, as it started.
survivors=0 in_place=0 all_switched=0 expected="full screen"
[ $((presses % 2)) = 0 ] || expected="in a window"
run_switch() {  # RUN
  local n=$1 err=$tmp/run.err died="" p err_text where before=0 switches="" counted
  start_server || return 1
  [ $count = 1 ] && start_log
  if ! start_program "$bin" "$err"; then
    echo "run $n: no window"; failed_starts=$((failed_starts + 1))
    keep_log "$err" "$n"; stop_watch; stop_program; stop_server; return 0
  fi
  sleep 1.5
  [ $count = 1 ] && before=$(mapped)
  for p in $(seq "$presses"); do
    xdo key f
    sleep "$gap"
    if ! alive $pid; then died=$p; break; fi
  done
  if [ -z "$died" ]; then
    sleep 1
    alive $pid || died=$presses
  fi
  where=$(where_now)
  counted=""
  [ $count = 1 ] && counted=" ($(($(mapped) - before)) switches)" && switches=$(($(mapped) - before))
  if [ -z "$died" ]; then
    survivors=$((survivors + 1))
    [ "$where" = "$expected" ] && in_place=$((in_place + 1))
    [ "$switches" = "$presses" ] && all_switched=$((all_switched + 1))
  fi
  if [ -n "$died" ]; then
    await_end 5
    deaths=$((deaths + 1))
  else
    xdo key Escape
    await_end 10 || { stop_program; code=timeout; }
  fi
  note_code "$code"
  err_text=$(x_error "$err")
  [ "$err_text" = none ] || errors=$((errors + 1))
  if [ -n "$died" ]; then
    echo "run $n: died by press $died of $presses$counted, exit $code, X error: $err_text"
  else
    echo "run $n: $presses presses$counted, then $where, ended on Escape, exit $code, X error: $err_text"
  fi
  keep_log "$err" "$n"
  stop_watch
  stop_program
  stop_server
}

# ---------------------------------------------------------------------------------------------
# hold: F held down while each new window is given the focus

# The server's auto-repeat: on, and shown as a held XTest key giving more than one press.
check_repeat() {
  if command -v xset >/dev/null; then
    timeout 5 xset q | grep -q "auto repeat: *on" || timeout 5 xset r on
    repeat_state=$(timeout 5 xset q | awk '/auto repeat:/ { print "auto repeat " $3 } /auto repeat delay:/ { print "delay " $4 " ms, rate " $7 "/s" }' | paste -sd ' ')
  else
    repeat_state="auto repeat not checked (no xset: x11-xserver-utils)"
  fi
  # A window of xev's own, focused, with the key held as in the runs.
  xev -name switch_stress_probe >"$tmp/probe.log" 2>/dev/null &
  local probe=$! w="" _i
  for _i in $(seq 50); do
    w=$(xdo search --onlyvisible --name switch_stress_probe | head -n 1) && [ -n "$w" ] && break
    sleep 0.1
  done
  if [ -n "$w" ]; then
    xdo windowfocus --sync "$w"
    xdo keydown f
    sleep "$hold"
    xdo keyup f
    sleep 0.3
  fi
  kill $probe 2>/dev/null
  wait $probe 2>/dev/null
  repeat_presses=$(grep -c '^KeyPress event' "$tmp/probe.log")
}

# Every window the server maps on its root, as a line "ID SECONDS" in FILE; with focus, each is
# given the input focus at once.
start_watch() {  # FILE [focus]
  local fifo=$tmp/events
  rm -f "$fifo" "$1"
  : >"$1"
  mkfifo "$fifo"
  (
    mapped=0
    while read -r line; do
      case $line in
        MapNotify*) mapped=1 ;;
        *window\ 0x*)
          if [ $mapped = 1 ]; then
            id=${line#*, window }
            id=${id%%,*}
            [ "${2:-}" = focus ] && timeout 2 xdotool windowfocus "$((id))" 2>/dev/null
            echo "$((id)) $(date +%s.%N)" >>"$1"
          fi
          mapped=0
          ;;
        *) mapped=0 ;;
      esac
    done <"$fifo"
  ) &
  watch_pids+=($!)
  timeout 600 stdbuf -oL xev -root -event substructure >"$fifo" 2>/dev/null &
  watch_pids+=($!)
}

holds="" right_holds=0
run_hold() {  # RUN
  local n=$1 err=$tmp/run.err maps=$tmp/maps before after switches where err_text
  start_server || return 1
  [ "$n" = 1 ] && { check_repeat; echo "server: $repeat_state; a held key gave $repeat_presses presses in ${hold} s"; }
  timeout 5 xset r on 2>/dev/null
  start_watch "$maps" focus
  if ! start_program "$bin" "$err"; then
    echo "run $n: no window"; failed_starts=$((failed_starts + 1))
    keep_log "$err" "$n"; stop_watch; stop_program; stop_server; return 0
  fi
  sleep 1.5
  before=$(awk '{ print $1 }' "$maps" | sort -u | wc -l)
  xdo keydown f
  sleep "$hold"
  xdo keyup f
  # Switches the held key set going finish before they are counted.
  sleep 2
  after=$(awk '{ print $1 }' "$maps" | sort -u | wc -l)
  switches=$((after - before))
  where=$(where_now)
  if alive $pid; then
    xdo key Escape
    await_end 10 || { stop_program; code=timeout; }
  else
    await_end 5
    deaths=$((deaths + 1))
    where="$where, died during the hold"
  fi
  note_code "$code"
  err_text=$(x_error "$err")
  [ "$err_text" = none ] || errors=$((errors + 1))
  holds="$holds $switches"
  [ "$switches" = 1 ] && right_holds=$((right_holds + 1))
  echo "run $n: $switches switches in the hold, ends $where, exit $code, X error: $err_text"
  keep_log "$err" "$n"
  stop_watch
  stop_program
  stop_server
}

# ---------------------------------------------------------------------------------------------
# close: the fatal notice, answered by a key

close_dir=""
prepare_close() {
  close_dir=$tmp/bin
  mkdir -p "$close_dir"
  cp -a "$bin/$program" "$close_dir/"
  find "$bin" -mindepth 1 -maxdepth 1 -type d -exec cp -a {} "$close_dir/" \;
  [ -f "$close_dir/$broken" ] || { echo "switch_stress: no $broken in $bin" >&2; return 1; }
  # Cut short rather than removed: the file is there but no loader can read it.
  truncate -s 16 "$close_dir/$broken"
  echo "broken: $broken cut to 16 bytes in a copy of $bin"
}

notices=0
run_close() {  # RUN
  local n=$1 err=$tmp/run.err notice=no keys=0 err_text
  start_server || return 1
  if ! start_program "$close_dir" "$err"; then
    if alive $pid; then
      echo "run $n: no window"; failed_starts=$((failed_starts + 1))
      keep_log "$err" "$n"; stop_program; stop_server; return 0
    fi
  fi
  # The notice only answers a key pressed once it is up.
  sleep 1.5
  grep -q "Can't find" "$err" && notice=yes && notices=$((notices + 1))
  code=running
  while alive $pid && [ $keys -lt 3 ]; do
    [ -n "$win" ] && xdo windowfocus "$win"
    xdo key space
    keys=$((keys + 1))
    await_end 5 && break
  done
  if [ -n "$pid" ]; then
    if alive $pid; then stop_program; code=timeout; else await_end 1; fi
  fi
  note_code "$code"
  err_text=$(x_error "$err")
  [ "$err_text" = none ] || errors=$((errors + 1))
  echo "run $n: notice $notice, $keys key(s), exit $code, X error: $err_text"
  keep_log "$err" "$n"
  stop_program
  stop_server
}

# ---------------------------------------------------------------------------------------------

[ "$mode" = close ] && { prepare_close || exit 1; }
for run in $(seq "$runs"); do
  "run_$mode" "$run" || { echo "switch_stress: run $run could not be made" >&2; exit 1; }
done

case $mode in
  switch)
    echo "summary: $runs runs, $presses presses ${gap} s apart, $deaths deaths, $errors runs printing an X error, exit codes: $(code_summary); of $survivors survivors, $in_place ended $expected as a switch for every press leaves them$([ $count = 1 ] && echo ", $all_switched made a switch for every press")" ;;
  hold)
    echo "summary: $runs runs, F held ${hold} s, switches per hold:$holds (1 is right; right in $right_holds), $deaths deaths, $errors runs printing an X error, exit codes: $(code_summary)" ;;
  close)
    echo "summary: $runs runs, $notices showing the notice, $errors runs printing an X error, exit codes: $(code_summary)" ;;
esac
[ $failed_starts = 0 ] || echo "($failed_starts runs showed no window)"
