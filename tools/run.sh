#!/usr/bin/env bash
# Installs the build's needs, builds Quillmark and starts it with the sample
# catalogue beside it. The program opens a window, so this needs a desktop
# session (or a screen of its own: xvfb-run -a bash tools/run.sh).
#   JOBS=N tools/run.sh   builds with N jobs (default: one per core)
set -euo pipefail
cd "$(dirname "$0")/.."
needs_display() {
  echo "tools/run.sh: $1; Quillmark opens a window and needs a desktop session." >&2
  echo "Start it from one, or on a screen of its own: xvfb-run -a bash tools/run.sh" >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || needs_display "no display (DISPLAY is not set)"
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "tools/run.sh: JOBS must be a number of jobs, not \"$jobs\"" >&2; exit 1; }
bash tools/deps.sh
xdpyinfo >/dev/null 2>&1 || needs_display "the display $DISPLAY cannot be opened"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs" --target Quillmark
exec build/app/Quillmark "$@"
