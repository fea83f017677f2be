#!/usr/bin/env bash
# Start-up of the program to its main window against a bare FLTK window, with
# generated catalogues of 10,000 and 100,000 products, on an Xvfb screen of
# its own; and the wake-ups of each while it sits idle for five seconds.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     (default build/, 7 runs; medians)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
cmake --build "$build" -j4 --target Quillmark qm_bench qm_bare_window qm_startup_timer >/dev/null
. "$here/../tests/fltk/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" >/dev/null || exit 1
export TMPDIR=${TMPDIR:-/tmp}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

timer="$build/bench/qm_startup_timer"
for n in 10000 100000; do
  # The program reads the catalogue from its own folder.
  "$build/bench/qm_bench" --benchmark_filter="^BM_ReadCatalogueFileFirst/$n/" >/dev/null 2>&1
  mkdir -p "$work/$n"
  cp "$build/app/Quillmark" "$work/$n/Quillmark"
  cp "$TMPDIR/qm_bench_catalogue_$n.csv" "$work/$n/ProductCatalog.csv"
  : >"$work/bare.txt"
  : >"$work/program.txt"
  for _ in $(seq 1 "$runs"); do
    rm -rf "$work/config" && mkdir -p "$work/config"
    XDG_CONFIG_HOME="$work/config" "$timer" "Bare window" 1 "$build/bench/qm_bare_window" >>"$work/bare.txt"
    rm -rf "$work/config" && mkdir -p "$work/config"
    XDG_CONFIG_HOME="$work/config" "$timer" "Quillmark V" 5 "$work/$n/Quillmark" >>"$work/program.txt"
  done
  bare=$(cut -d' ' -f1 "$work/bare.txt" | median)
  program=$(cut -d' ' -f1 "$work/program.txt" | median)
  wakeups=$(cut -d' ' -f2 "$work/program.txt" | median)
  status=$(cut -d' ' -f3 "$work/program.txt" | sort -u | tr '\n' ' ')
  awk -v n="$n" -v b="$bare" -v p="$program" -v w="$wakeups" -v s="$status" 'BEGIN {
    printf "%d products: main window after %.1f ms, bare FLTK window after %.1f ms: %.2fx; " \
           "idle wake-ups in 5 s: %d; exit status %s\n", n, p, b, p / b, w, s }'
done
