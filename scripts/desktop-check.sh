#!/usr/bin/env bash
# What only a real window system shows, checked as a user meets it, with the built program against the
# demo site: under Xvfb with openbox (a window manager that adds a title bar) and a tray (trayer), the
# window comes back where it was left after restarts and from the tray, the poster preview leaves the
# keyboard with the list, and edge auto-hide hides again each time the pointer leaves; under weston
# (headless), a native Wayland session and one with XWayland. The headless platform of the window tests
# has no window manager, so none of this can be seen there.
#
# usage: scripts/desktop-check.sh [BUILD_DIR]      (after scripts/build.sh; scripts/test.sh runs it)
# Each check prints "ok: ..." or "FAIL: ..."; the exit status is the number of failures (0: all passed).
set -u
cd "$(dirname "$0")/.."
build=${1:-${BUILD_DIR:-build}}
program=$build/src/app/pianta
demo_site=$build/tools/demo-site/pianta-demo-site
[ -x "$program" ] && [ -x "$demo_site" ] || { echo "desktop-check: build first ($program)" >&2; exit 2; }

# How long a window system is given to do what was asked (map, move, focus) before a check fails; the
# checks wait for what they look for and move on as soon as it is there.
readonly kWaitSteps=100 # of 0.1 s
# The start-up explanation counts five one-second steps before the lists take clicks.
readonly kExplanationSeconds=6

failures=0
pids=()
scratch=$(mktemp -d)
# Ends what the check started, the last started first (the programs before their window systems).
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

ok() { echo "ok: $*"; }
# DESKTOP_CHECK_SHOTS=folder keeps a picture of the screen at each failure (ImageMagick's import).
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
  if [ -n "${DESKTOP_CHECK_SHOTS:-}" ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$DESKTOP_CHECK_SHOTS/failure-$failures.png" 2>/dev/null
  fi
}
# Runs "$@" every 0.1 s until it succeeds; false after kWaitSteps tries.
wait_for() {
  local step
  for ((step = 0; step < kWaitSteps; step++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
started() {
  "$@" &
  pids+=($!)
}
ended() { ! kill -0 "$1" 2>/dev/null; }

# Nothing the program asks for leaves the machine: the forum is the demo site, anything else goes to a
# closed port.
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 no_proxy=127.0.0.1
# A user of its own: settings, store and cache in the scratch folder, edge auto-hide on, the preview
# off, an address of its own for the single-instance marker.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_CACHE_HOME=$scratch/home/.cache
export XDG_STATE_HOME=$scratch/home/.state XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$XDG_CONFIG_HOME/pianta" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY XDG_SESSION_TYPE
printf '%s\r\n' '[颜色配置]' '颜色配置=65280' '[显示模式(1,默认;2,普通)]' '显示模式=1' \
  '[透明度:可修改数值(100-255)]' '透明度=200' '[云播接口]' '云播接口=https://yunbo.example.com/playm3u8/?url=' \
  '[打开方式(1,浏览器打开；2，复制到剪辑版)]' '打开方式=1' '[贴边隐藏(1，打开；2关闭)]' '贴边隐藏=1' |
  iconv -f UTF-8 -t GB18030 >"$XDG_CONFIG_HOME/pianta/config.ini"

"$demo_site" --port 0 >"$scratch/site" &
pids+=($!)
wait_for grep -q '^http://' "$scratch/site" || { echo "desktop-check: the demo site did not start" >&2; exit 2; }
site=$(head -n1 "$scratch/site")

# --- X11: Xvfb, openbox, trayer on a free display in :20-:29 -------------------------------------------
start_x() {
  local n
  for n in $(seq 20 29); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    if DISPLAY=:$n wait_for xdpyinfo; then
      pids+=("$xvfb")
      export DISPLAY=:$n
      return 0
    fi
    kill "$xvfb" 2>/dev/null
  done
  return 1
}
start_x || { echo "desktop-check: no free X display in :20-:29" >&2; exit 2; }
started openbox
wait_for xprop -root _NET_SUPPORTING_WM_CHECK
started trayer --edge bottom --align right --widthtype pixel --width 60 --heighttype pixel --height 24
wait_for xdotool search --class trayer

app=""
window=""
# Starts the program and waits for its main window to be shown.
launch() {
  "$program" --site "$site" --forum "$site" 2>>"$scratch/program.log" &
  app=$!
  pids+=("$app")
  window=""
  wait_for main_window_framed
}
# The main window: the program's widest window called 青鸾片台 (its tray icon is another).
main_window_framed() {
  local id
  window=""
  for id in $(xdotool search --all --onlyvisible --pid "$app" --name '^青鸾片台$' 2>/dev/null); do
    [ "$(xwininfo -id "$id" | awk '/Width/ {print $2}')" -gt 200 ] && window=$id
  done
  [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '= '
}
# Closes the window as a user does (Alt+F4 to the window manager) and waits for the program to end.
# On a loaded machine the window manager may not have made the window active yet when the key goes
# out, and the key then reaches no window: it is pressed again, at most kQuitTries times.
readonly kQuitTries=3
quit() {
  local try
  for ((try = 0; try < kQuitTries; try++)); do
    timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key alt+F4
    wait_for ended "$app" && break
  done
  ended "$app" || { fail "Alt+F4 did not end the program"; kill "$app"; }
  wait "$app" 2>/dev/null
}
# The program's icon in the tray: a small window of its own called 青鸾片台.
tray_icon_shown() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$app" --name '^青鸾片台$' 2>/dev/null); do
    [ "$(xwininfo -id "$id" | awk '/Width/ {print $2}')" -le 64 ] && return 0
  done
  return 1
}
# Where the window's frame is: its client area less the frame the window manager says it added.
frame_place() {
  local x y left top
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  read -r left _ top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
  echo "$((x - left)) $((y - top))"
}
frame_at() { within_a_pixel "$(frame_place)" "$1"; }
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
unmapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsUnMapped'; }
within_a_pixel() {
  local ax ay bx by
  read -r ax ay <<<"$1"
  read -r bx by <<<"$2"
  [ $((ax - bx)) -le 1 ] && [ $((bx - ax)) -le 1 ] && [ $((ay - by)) -le 1 ] && [ $((by - ay)) -le 1 ]
}

# 1. The place saved is the place restored, through any number of restarts.
if launch; then
  xdotool windowmove "$window" 300 260
  wait_for frame_at "300 260"
  left=$(frame_place)
  quit
  places=""
  for run in 1 2 3 4 5; do
    launch || break
    places="$places ($(frame_place))"
    within_a_pixel "$(frame_place)" "$left" || break
    quit
    run=done
  done
  if [ "$run" = done ]; then ok "the window came back at ($left) five times"; else
    fail "the window left at ($left) came back at$places"
    quit
  fi
else
  fail "the window did not show"
fi

# 2. From the tray it comes back where it was: minimised, it hides to the tray; a second copy of the
# program brings it back.
if launch; then
  xdotool windowmove "$window" 50 60
  wait_for frame_at "50 60"
  before=$(frame_place)
  wait_for tray_icon_shown
  xdotool windowminimize "$window"
  if wait_for unmapped "$window"; then
    "$program" --site "$site" --forum "$site" 2>>"$scratch/program.log"
    if wait_for mapped "$window"; then
      after=$(frame_place)
      if within_a_pixel "$after" "$before"; then ok "back from the tray at ($after)"; else
        fail "minimised at ($before), back from the tray at ($after)"
      fi
    else
      fail "a second copy did not bring the window back from the tray"
    fi
  else
    fail "minimised, the window did not hide to the tray"
  fi
  quit
else
  fail "the window did not show"
fi

# 3. The preview leaves the keyboard with the list: Space shows the poster, the main window stays the
# active one, a second Space hides the poster.
# The preview: a window of the program's named after the release it shows.
preview_shown() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$app" --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$id")" != 青鸾片台 ] && [ -n "$(xdotool getwindowname "$id")" ] && return 0
  done
  return 1
}
preview_gone() { ! preview_shown; }
if launch; then
  sleep "$kExplanationSeconds"
  # The keyboard from the filter box to the category box; the first category loads.
  xdotool key Tab
  xdotool key Tab
  xdotool key Down
  sleep 0.3
  xdotool key Return
  read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {print x, $4}')
  sleep 1
  # A click on a row of the list, which then has the keyboard.
  xdotool mousemove $((x + 150)) $((y + 90))
  xdotool click 1
  xdotool key space
  if wait_for preview_shown; then
    active=$(xdotool getactivewindow)
    if [ "$active" = "$window" ]; then ok "the poster showed and the main window kept the keyboard"; else
      fail "the poster's window took the keyboard (active: $active, main: $window)"
    fi
    xdotool key space
    if wait_for preview_gone; then
      ok "a second Space hid the poster"
    else
      fail "a second Space did not hide the poster"
    fi
  else
    fail "Space did not show the poster"
  fi
  quit
else
  fail "the window did not show"
fi

# 4. Edge auto-hide hides again each time the pointer leaves, as long as the window stays at the edge:
# at the top, then at the left, three times each without moving the window.
if launch; then
  for edge in "top 200 0 400 1" "left 0 200 1 400"; do
    read -r name x y strip_x strip_y <<<"$edge"
    xdotool windowmove "$window" "$x" "$y"
    xdotool mousemove 600 300
    sleep 0.5
    cycles=0
    for cycle in 1 2 3; do
      xdotool mousemove 1200 700
      wait_for unmapped "$window" || break
      xdotool mousemove "$strip_x" "$strip_y"
      wait_for mapped "$window" || break
      xdotool mousemove 600 300
      cycles=$cycle
    done
    if [ "$cycles" = 3 ]; then ok "docked at the $name, the window hid and came back three times"; else
      fail "docked at the $name, the window hid and came back $cycles times of 3"
    fi
  done
  quit
else
  fail "the window did not show"
fi

# --- Wayland: weston (headless, with XWayland) -------------------------------------------------------
socket=pianta-check-$$
weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=1366 --height=768 \
  --xwayland --log="$scratch/weston.log" >/dev/null 2>&1 &
pids+=($!)
if wait_for test -S "$XDG_RUNTIME_DIR/$socket" && wait_for grep -q 'xserver listening on display' "$scratch/weston.log"; then
  xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$scratch/weston.log" | head -n1)
  wayland_session() { env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland "$@"; }

  # 5. Natively (no XWayland in the session): the window tests of a Wayland session, on weston itself.
  # (a filter that selects no test passes too: some must have run)
  if wayland_session QT_QPA_PLATFORM=wayland "$build/tests/gui/gui_shell_tests" \
    --gtest_filter='WaylandSessionTest.*' >"$scratch/wayland-tests.log" 2>&1 &&
    grep -qE '^\[  PASSED  \] [1-9][0-9]* test' "$scratch/wayland-tests.log"; then
    ok "the Wayland session's window tests passed on weston"
  else
    tail -n 30 "$scratch/wayland-tests.log"
    fail "the Wayland session's window tests failed on weston"
  fi

  # 6. The program natively, a smoke test (what it shows is checked by the window tests above): it
  # keeps running with transparency stored on, asks Qt for no opacity, runs as a Wayland client, and a
  # second copy reaches it and ends.
  printf '%s\r\n' '[透明模式(1,选中;2,未选中)]' '透明模式=1' | iconv -f UTF-8 -t GB18030 >>"$XDG_CONFIG_HOME/pianta/config.ini"
  : >"$scratch/native.log"
  # (env execs the program: $! is the program's own id)
  env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland "$program" --site "$site" --forum "$site" \
    2>"$scratch/native.log" &
  native=$!
  pids+=("$native")
  sleep 3
  if ! kill -0 "$native" 2>/dev/null; then
    fail "the program did not keep running on weston"
  elif ! wayland_session "$program" --site "$site" --forum "$site" 2>>"$scratch/native.log"; then
    fail "a second copy on weston did not end well"
  elif ! kill -0 "$native" 2>/dev/null; then
    fail "the first copy on weston ended when the second came"
  elif grep -q 'does not support setting window opacity' "$scratch/native.log"; then
    fail "transparency was asked of Qt's Wayland platform"
  elif [ -n "$xwayland" ] && DISPLAY=$xwayland xdotool search --all --pid "$native" --name . >/dev/null 2>&1; then
    fail "without XWayland in its session the program still ran through X11"
  else
    ok "natively on weston the program ran (not through X11, no opacity asked of Qt) and a second copy reached it and ended"
  fi
  kill "$native" 2>/dev/null
  wait "$native" 2>/dev/null

  # 7. With XWayland in the session the program runs through it: its window is an X11 window there.
  if [ -n "$xwayland" ]; then
    env WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland DISPLAY="$xwayland" \
      "$program" --site "$site" --forum "$site" 2>>"$scratch/program.log" &
    through=$!
    pids+=("$through")
    xwayland_window() { DISPLAY=$xwayland xdotool search --all --onlyvisible --pid "$through" --name '^青鸾片台$'; }
    if wait_for xwayland_window; then ok "with XWayland the program ran through it"; else
      fail "with XWayland in the session the program did not run through it"
    fi
    kill "$through" 2>/dev/null
    wait "$through" 2>/dev/null
  else
    fail "weston did not say where XWayland listens"
  fi
else
  fail "weston did not start (see $scratch/weston.log)"
fi

echo "desktop-check: $failures failed"
exit "$failures"
