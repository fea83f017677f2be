#!/usr/bin/env bash
# Starts a program of ours on its own Xvfb screen, waits for its window, checks
# the window's title, photographs the screen and ends the program as a session
# would (SIGTERM), expecting a clean exit.
#
#   smoke.sh PROGRAM TITLE SCREENSHOT.png [EXTRA_ENV=VALUE...] [SMOKE_SETTINGS=FILE]
#            [SMOKE_SCREEN=WxH] [SMOKE_PANEL=N] [SMOKE_WM=openbox]
#
# The window, with a window manager's frame, must lie wholly on the work area
# (the screen less the panel; see screen.sh).
#
# SMOKE_SETTINGS gives the program's settings file to start with (copied to
# MarlowKettering/Quillmark.ini in the fresh settings folder).
#
# The program gets a fresh settings folder (XDG_CONFIG_HOME) and reports every
# text that does not fit its control (QM_FLTK_CHECK_TEXTS=1); such a report
# fails the test.
set -u
program=$1
title=$2
screenshot=$3
shift 3

. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/screen.sh"
require_tools smoke xwininfo import identify
screen_options "$@"
set -- "${screen_rest[@]}"
open_test_screen

extra_env=()
settings=""
for arg in "$@"; do
  case "$arg" in
    SMOKE_SETTINGS=*) settings=${arg#SMOKE_SETTINGS=} ;;
    *) extra_env+=("$arg") ;;
  esac
done
mkdir -p "$work/config/MarlowKettering"
[ -n "$settings" ] && cp "$settings" "$work/config/MarlowKettering/Quillmark.ini"
env XDG_CONFIG_HOME="$work/config" QM_FLTK_CHECK_TEXTS=1 "${extra_env[@]}" "$program" >"$work/out.log" 2>"$work/err.log" &
app_pid=$!

# Waits until the window (an X window id) has drawn itself: its picture shows
# more than one colour and is the same at two looks in a row.
wait_until_drawn() {
  local id=$1 last="" look _
  for _ in $(seq 1 150); do
    import -window "$id" -strip "png:$work/look.png" 2>/dev/null || return 1
    look=$(md5sum <"$work/look.png")
    if [ "$look" = "$last" ] && [ "$(identify -format '%k' "$work/look.png")" -gt 1 ]; then
      return 0
    fi
    last=$look
    sleep 0.1
  done
  return 1
}

# Waits up to 30 s for a top-level window with exactly that title.
found=""
for _ in $(seq 1 150); do
  if ! kill -0 "$app_pid" 2>/dev/null; then break; fi
  found=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\":" | head -n 1)
  [ -n "$found" ] && break
  sleep 0.2
done
status=0
if [ -z "$found" ]; then
  echo "smoke: no window titled \"$title\" appeared"
  xwininfo -root -tree 2>/dev/null | grep '"' | head -n 20
  status=1
else
  echo "smoke: window $found"
  id=$(awk '{print $1}' <<<"$found")
  check_on_work_area "$id" || status=1
  wait_until_drawn "$id" || { echo "smoke: the window did not finish drawing"; status=1; }
  mkdir -p "$(dirname "$screenshot")"
  if import -window root "$screenshot" 2>"$work/import.log"; then
    echo "smoke: screenshot $screenshot"
  else
    echo "smoke: screenshot failed"; cat "$work/import.log"; status=1
  fi
fi

# Ends the program as a session end would and waits for its exit.
if kill -0 "$app_pid" 2>/dev/null; then
  kill -TERM "$app_pid"
  for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "smoke: the program did not end on SIGTERM"; status=1
  fi
fi
wait "$app_pid"
rc=$?
app_pid=""
if [ "$rc" -ne 0 ]; then
  echo "smoke: the program exited with $rc"; status=1
fi
if grep -q "text does not fit" "$work/err.log"; then
  echo "smoke: texts that do not fit their controls:"; status=1
fi
if [ -s "$work/err.log" ]; then
  echo "--- program stderr"; cat "$work/err.log"
fi
exit $status
