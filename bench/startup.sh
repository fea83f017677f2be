#!/usr/bin/env bash
# Start-up of the program to its main window (the moment the window is
# mapped) against a bare FLTK window, in interleaved rounds on an Xvfb screen
# of its own, with generated catalogues of 500 products (a lab's catalogue),
# 5,000 (ten times a large one) and 100,000; and the wake-ups of each program
# while it sits idle for five seconds. Every start is a first start: the
# settings folder is made afresh for each.
#
#   bench/startup.sh [BUILD_DIR] [RUNS] [OTHER_BUILD_DIR]   (default build/, 7 runs; medians)
#
# With OTHER_BUILD_DIR, the program of that build (another commit, say) is
# started in the same rounds too, on the same catalogue files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
other=""
if [ -n "${3:-}" ]; then other=$(cd "$3" && pwd); fi
cmake --build "$build" -j4 --target Quillmark qm_bench qm_bare_window qm_startup_timer >/dev/null
if [ -n "$other" ]; then cmake --build "$other" -j4 --target Quillmark >/dev/null; fi
. "$here/../tests/fltk/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" >/dev/null || exit 1
export TMPDIR=${TMPDIR:-/tmp}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

timer="$build/bench/qm_startup_timer"
# One start: "<ms to the window> <idle wake-ups> <exit status>" into file.
start() { # file title idle program
  rm -rf "$work/config" && mkdir -p "$work/config"
  XDG_CONFIG_HOME="$work/config" "$timer" "$2" "$3" "$4" >>"$1"
}
report() { # label file bare-ms
  local ms wakeups status
  ms=$(cut -d' ' -f1 "$2" | median)
  wakeups=$(cut -d' ' -f2 "$2" | median)
  status=$(cut -d' ' -f3 "$2" | sort -u | tr '\n' ' ')
  awk -v l="$1" -v p="$ms" -v b="$3" -v w="$wakeups" -v s="$status" 'BEGIN {
    printf "  %s: main window after %.1f ms, %.2fx the bare window; idle wake-ups in 5 s: %d; exit status %s\n",
           l, p, p / b, w, s }'
}

for n in 500 5000 100000; do
  # The program reads the catalogue from its own folder.
  "$build/bench/qm_bench" --benchmark_filter="^BM_ReadCatalogueFileFirst/$n/" >/dev/null 2>&1
  mkdir -p "$work/$n"
  cp "$build/app/Quillmark" "$work/$n/Quillmark"
  cp "$TMPDIR/qm_bench_catalogue_$n.csv" "$work/$n/ProductCatalog.csv"
  if [ -n "$other" ]; then
    mkdir -p "$work/$n-other"
    cp "$other/app/Quillmark" "$work/$n-other/Quillmark"
    cp "$work/$n/ProductCatalog.csv" "$work/$n-other/ProductCatalog.csv"
  fi
  # The copies go to the disk before the rounds: the program's first
  # settings write waits for the disk, and would otherwise wait for them.
  sync
  : >"$work/bare.txt"
  : >"$work/program.txt"
  : >"$work/other.txt"
  for _ in $(seq 1 "$runs"); do
    start "$work/bare.txt" "Bare window" 1 "$build/bench/qm_bare_window"
    start "$work/program.txt" "Quillmark V" 5 "$work/$n/Quillmark"
    if [ -n "$other" ]; then start "$work/other.txt" "Quillmark V" 5 "$work/$n-other/Quillmark"; fi
  done
  bare=$(cut -d' ' -f1 "$work/bare.txt" | median)
  printf '%d products: bare FLTK window after %.1f ms (median of %d)\n' "$n" "$bare" "$runs"
  report "$build" "$work/program.txt" "$bare"
  if [ -n "$other" ]; then report "$other" "$work/other.txt" "$bare"; fi
done
