#!/usr/bin/env bash
# Drives the program by keyboard and mouse (xdotool) on its own Xvfb screen
# and checks that the file chooser and the message boxes stay above the main
# window: Open a set of packs, Save As onto the same file, answer "No" to the
# question whether to replace it, and the chooser must come back above the
# main window, also after a click on the main window.
#
#   stacking.sh PROGRAM PACKS.csv SCREENSHOT.png [SMOKE_WM=openbox]
set -u
program=$(readlink -f "$1")
packs=$(readlink -f "$2")
screenshot=$3
shift 3

here=$(dirname "$0")
. "$here/xvfb.sh"
. "$here/screen.sh"
. "$here/windows.sh"
require_tools stacking xwininfo xdotool import
screen_options "$@"
open_test_screen

# The program starts in a folder of its own with the packs in it, where the
# chooser opens.
mkdir -p "$work/config" "$work/packs"
cp "$packs" "$work/packs/Packs.csv"
(cd "$work/packs" && exec env XDG_CONFIG_HOME="$work/config" "$program" >"$work/out.log" 2>"$work/err.log") &
app_pid=$!

fail() {
  echo "stacking: $*"
  xwininfo -root -tree 2>/dev/null | grep '"' | head -n 20
  import -window root "$screenshot" 2>/dev/null && echo "stacking: screenshot $screenshot"
  exit 1
}

# The place of a window's top-level ancestor (a window manager's frame, or
# the window itself) among the root's children, the topmost being 1.
stacking_place() {
  local id=$1 parent
  for _ in 1 2 3 4 5; do
    parent=$(xwininfo -children -id "$id" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    if xwininfo -children -id "$parent" | grep -q '(the root window)' &&
       ! xwininfo -children -id "$parent" | grep -q 'Parent window id: 0x[1-9a-f]'; then
      break
    fi
    id=$parent
  done
  xwininfo -root -children | grep -E '^ +0x' | awk '{print $1}' | grep -n -x "$id" | cut -d: -f1
}

above() {
  local upper lower
  upper=$(stacking_place "$1")
  lower=$(stacking_place "$2")
  [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -lt "$lower" ]
}

main=$(window_titled "Quillmark V2.453: ") || fail "the main window did not appear"
# The keys reach the window under the pointer on a bare screen.
xdotool mousemove --window "$main" 200 200
# The focus starts on Open.
focused "$main"
xdotool key space
chooser=$(window_titled "Open") || fail "Open did not show the chooser"
above "$chooser" "$main" || fail "the Open chooser is behind the main window"
focused "$chooser"
xdotool type --delay 20 "Packs.csv"
xdotool key Return
main=$(window_titled "Quillmark V2.453: $work/packs/Packs.csv") || fail "the packs did not open"

# From Open, Tab passes New and the disabled Save to reach Save As.
focused "$main"
xdotool key Tab Tab space
chooser=$(window_titled "Save As") || fail "Save As did not show the chooser"
focused "$chooser"
xdotool key Return
question=$(window_titled "Confirm Save As") || fail "no question whether to replace the file"
above "$question" "$main" || fail "the question is behind the main window"
focused "$question"
xdotool key n
window_gone "Confirm Save As" || fail "the question stayed"
chooser=$(window_titled "Save As") || fail "the chooser did not come back after No"
above "$chooser" "$main" || fail "after No the chooser came back behind the main window"

# A click on the main window while the chooser is up leaves it in front.
xdotool mousemove --window "$main" 5 5 click 1
xdotool mousemove --window "$main" 200 200
sleep 0.3   # nothing to wait for: the window manager may restack
above "$chooser" "$main" || fail "a click on the main window put it over the chooser"
import -window root "$screenshot" 2>/dev/null && echo "stacking: screenshot $screenshot"

focused "$chooser"
xdotool key Escape
window_gone "Save As" || fail "Escape left the chooser open"
kill -TERM "$app_pid"
wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 0 ] || { echo "stacking: the program exited with $rc"; cat "$work/err.log"; exit 1; }
echo "stacking: the chooser and the boxes stayed above the main window"
