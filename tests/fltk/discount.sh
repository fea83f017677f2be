#!/usr/bin/env bash
# Types a client discount into the program by keyboard and mouse (xdotool) on
# its own Xvfb screen, as a user does: clearing the field and typing a minus
# sign bring no message, and the discount last taken stays in the setting
# "MKDiscount" until a whole number is typed; the check comes when the field
# is left, by Tab or by a press on a button, whose command then does not run.
#
#   discount.sh PROGRAM SCREENSHOT.png [SMOKE_WM=openbox]
#
# The screenshot shows the message that leaving the cleared field brings.
set -u
program=$(readlink -f "$1")
screenshot=$2
shift 2

here=$(dirname "$0")
. "$here/xvfb.sh"
. "$here/screen.sh"
require_tools discount xwininfo xdotool import
screen_options "$@"
open_test_screen

mkdir -p "$work/config"
settings="$work/config/MarlowKettering/Quillmark.ini"
(cd "$work" && exec env XDG_CONFIG_HOME="$work/config" QM_FLTK_CHECK_TEXTS=1 "$program" >"$work/out.log" 2>"$work/err.log") &
app_pid=$!

fail() {
  echo "discount: $*"
  xwininfo -root -tree 2>/dev/null | grep '"' | head -n 20
  [ -f "$settings" ] && cat "$settings"
  import -window root "$screenshot" 2>/dev/null && echo "discount: screenshot $screenshot"
  exit 1
}

# The id of the viewable top-level window with exactly this title; waits up
# to 20 s.
window_titled() {
  local _ id
  for _ in $(seq 1 200); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}' | head -n 1)
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits until no viewable window has this title.
window_gone() {
  local _ id
  for _ in $(seq 1 200); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}' | head -n 1)
    if [ -z "$id" ] || ! xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Under a window manager, waits until the window has the keyboard focus; on a
# bare screen the keys go to the window under the pointer.
focused() {
  [ -n "$wm" ] || return 0
  local _
  for _ in $(seq 1 200); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ] && return 0
    sleep 0.1
  done
  fail "the window manager did not give $1 the focus"
}

# Waits until the setting holds this discount (hundredths of a percent).
discount_is() {
  local _
  for _ in $(seq 1 200); do
    grep -qx "MKDiscount=$1" "$settings" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Answers the message of the check that leaving the cleared field brings.
answer_message() {
  local box
  box=$(window_titled "Quillmark") || fail "$1 brought no message"
  focused "$box"
  [ -n "${2:-}" ] && import -window root "$2" 2>/dev/null && echo "discount: screenshot $2"
  xdotool key Return
  window_gone "Quillmark" || fail "the message stayed"
  focused "$main"
}

# Clicks the middle of a control of the main window, given in dialog units of
# its template (663 by 429), whatever the window's scale.
click_control() {
  local info w h
  info=$(xwininfo -id "$main")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  xdotool mousemove --window "$main" $((w * ($1 + $3 / 2) / 663)) $((h * ($2 + $4 / 2) / 429)) "${@:5}"
}

main=$(window_titled "Quillmark V2.453: ") || fail "the main window did not appear"
xdotool mousemove --window "$main" 200 200
focused "$main"
# Into the discount (317, 202, 29 by 12), its text selected.
click_control 317 202 29 12 click 1
xdotool key ctrl+a
xdotool type 15
discount_is 1500 || fail "15 was not taken"

# Cleared key by key, then -5 typed: a message at any key would take the
# keys that follow, and -5 would never be taken.
xdotool key BackSpace BackSpace
xdotool type -- -5
discount_is -500 || fail "typing -5 was interrupted"

# Cleared again: -5 stays in force until the field is left.
xdotool key BackSpace BackSpace Tab
answer_message "leaving the cleared field" "$screenshot"
grep -qx "MKDiscount=-500" "$settings" || fail "the discount changed while it was typed"
# The focus is back on the field.
xdotool type 7
discount_is 700 || fail "the focus did not come back to the discount"

# A press on Add Pack (548, 184, 50 by 14) while the field holds a minus
# sign: the message comes at the press, the release lands nowhere, and no
# pack editor opens.
xdotool key BackSpace
xdotool type -- -
click_control 548 184 50 14 mousedown 1
window_titled "Quillmark" >/dev/null || fail "the press on Add Pack brought no message"
xdotool mouseup 1
answer_message "the press on Add Pack"
xdotool key BackSpace
xdotool type 8
discount_is 800 || fail "the keys went elsewhere than the discount"
if xwininfo -root -tree | grep -qF '"Pack Generator":'; then fail "Add Pack ran"; fi

kill -TERM "$app_pid"
wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 0 ] || { echo "discount: the program exited with $rc"; cat "$work/err.log"; exit 1; }
if grep -q "text does not fit" "$work/err.log"; then
  echo "discount: texts that do not fit:"; cat "$work/err.log"; exit 1
fi
echo "discount: typing was not interrupted; the check came when the field was left"
