#!/usr/bin/env bash
# Runs a program (a test program of the FLTK backend) on its own Xvfb screen,
# with a fresh settings folder, and gives its exit status.
#   xvfb-run.sh PROGRAM [ARGS...]
set -u
here=$(dirname "$0")
. "$here/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" "$@"
