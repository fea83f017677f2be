#!/usr/bin/env bash
# Types a client discount into the program by keyboard and mouse (xdotool) on
# its own Xvfb screen, as a user does: clearing the field and typing a minus
# sign bring no message, and the discount last taken stays in the setting
# "MKDiscount" until a whole number is typed. A bad entry brings one message,
# at the key that makes it bad or when the field is left (by Tab or by a
# press on a button, whose command then does not run), and the discount in
# force when the entry began comes back, whatever was taken on the way.
#
#   discount.sh PROGRAM SCREENSHOT.png [SMOKE_WM=openbox]
#
# The screenshot shows the message that refuses 150; a second one, beside it
# (-after.png), the window once the message is answered.
set -u
program=$(readlink -f "$1")
screenshot=$2
shift 2

here=$(dirname "$0")
. "$here/xvfb.sh"
. "$here/screen.sh"
. "$here/windows.sh"
require_tools discount xwininfo xdotool import
screen_options "$@"
open_test_screen

mkdir -p "$work/config" "$(dirname "$screenshot")"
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

# Left with -5, which stays; then back into the field, its text selected.
xdotool key Tab shift+Tab
# 150 typed over it: 1 and 15 are taken on the way, 150 is refused, and
# the -5 of before the entry comes back.
xdotool type 1
discount_is 100 || fail "1 was not taken on the way"
xdotool type 5
discount_is 1500 || fail "15 was not taken on the way"
xdotool type 0
answer_message "typing 150" "$screenshot"
discount_is -500 || fail "the discount of before 150 did not come back"
import -window root "${screenshot%.png}-after.png" 2>/dev/null && echo "discount: screenshot ${screenshot%.png}-after.png"

# 1x: one message, at the x; leaving the field then brings no second one
# (which would take the keys that follow).
xdotool type 1x
answer_message "typing 1x"
discount_is -500 || fail "the discount of before 1x did not come back"
xdotool key Tab shift+Tab
xdotool type 7
discount_is 700 || fail "leaving the field after 1x was not quiet"

# Cleared and left: the message, and the -5 in force when the entry began
# (7 was only taken on the way); the focus is back on the field, its text
# selected, so that typing replaces it.
xdotool key BackSpace Tab
answer_message "leaving the cleared field"
discount_is -500 || fail "the discount of before the cleared entry did not come back"
xdotool type 6
discount_is 600 || fail "the focus did not come back to the discount"

# A press on Add Pack (548, 184, 50 by 14) while the field holds a minus
# sign: the message comes at the press, the release lands nowhere, and no
# pack editor opens.
xdotool key BackSpace
xdotool type -- -
click_control 548 184 50 14 mousedown 1
window_titled "Quillmark" >/dev/null || fail "the press on Add Pack brought no message"
xdotool mouseup 1
answer_message "the press on Add Pack"
discount_is -500 || fail "the discount of before the minus sign did not come back"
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
echo "discount: typing was not interrupted; each bad entry brought one message and the discount of before it"
