#!/usr/bin/env bash
# Runs a program (a test program of the FLTK backend) on its own Xvfb screen,
# with a fresh settings folder, and gives its exit status.
#   xvfb-run.sh PROGRAM [ARGS...]
# QM_XVFB_WM=openbox runs a window manager on the screen (tests/fltk/screen.sh).
set -u
here=$(dirname "$0")
. "$here/xvfb.sh"
. "$here/screen.sh"
work=$(mktemp -d)
trap 'stop_screen; stop_xvfb; rm -rf "$work"' EXIT
screen_options SMOKE_SCREEN="${QM_XVFB_SCREEN:-1280x1024}" ${QM_XVFB_WM:+SMOKE_WM=$QM_XVFB_WM}
start_xvfb "$work" || exit 1
prepare_screen "$work" || exit 1
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" "$@"
