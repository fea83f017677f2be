#!/usr/bin/env bash
# Start-up of the program to the first frame drawn in its main window against
# a bare FLTK window (bench/startup/BareWindow.cpp) to its first frame, on an
# Xvfb screen of its own, with generated catalogues of 500 products (a lab's
# catalogue), 5,000 (ten times a large one) and 100,000; and the wake-ups of
# each program while it sits idle after its first frame.
#
#   bench/startup.sh [BUILD_DIR] [ROUNDS] [OTHER_BUILD_DIR]   (default build/, 9 rounds)
#
# Every round starts the bare window and the program (and the program of
# OTHER_BUILD_DIR, another commit say, on the same catalogue files) once
# each, in an order shuffled afresh for the round; every start is followed by
# the same idle time, in which its wake-ups are counted. A round's ratio is
# the program's time over the bare window's in that round; the script prints
# the median of those ratios and their spread (lowest to highest), so that a
# round disturbed by the rest of the machine shows; and the same for the
# CPU time each used to its first frame, which a busy machine disturbs less
# (but which leaves out the waits for the X server and the disk).
#
# The settings are those a previous start left (the program's folder and its
# settings file exist, "Version" and "MountType" stored), as at every start
# but the first; QM_START=first starts every time without a settings file.
# Other knobs: QM_IDLE (idle seconds after the first frame, default 3),
# QM_SIZES (default "500 5000 100000").
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
rounds=${2:-9}
other=""
if [ -n "${3:-}" ]; then other=$(cd "$3" && pwd); fi
idle=${QM_IDLE:-3}
first_start=${QM_START:-again}
sizes=${QM_SIZES:-500 5000 100000}
cmake --build "$build" -j3 --target Quillmark qm_bench qm_bare_window qm_startup_timer >/dev/null
if [ -n "$other" ]; then cmake --build "$other" -j3 --target Quillmark >/dev/null; fi
. "$here/../tests/fltk/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" >/dev/null || exit 1
export TMPDIR=${TMPDIR:-/tmp}
timer="$build/bench/qm_startup_timer"

# One start: "<label> <round> <ms to the first frame> <idle wake-ups> <exit status> <ms to the map>
# <CPU ms to the first frame>" appended to $work/starts.txt. The program starts with the settings of
# $work/settings-<label> (none for a first start).
start() { # label round title program
  rm -rf "$work/config" && mkdir -p "$work/config"
  if [ "$first_start" != first ] && [ -d "$work/settings-$1" ]; then
    cp -a "$work/settings-$1/." "$work/config/"
  fi
  printf '%s %s ' "$1" "$2" >>"$work/starts.txt"
  XDG_CONFIG_HOME="$work/config" "$timer" "$3" "$idle" "$4" >>"$work/starts.txt"
}

for n in $sizes; do
  # The program reads the catalogue from its own folder.
  "$build/bench/qm_bench" --benchmark_filter="^BM_ReadCatalogueFileFirst/$n/" >/dev/null 2>&1
  labels=(bare program)
  declare -A program=([bare]="$build/bench/qm_bare_window")
  for label in program ${other:+other}; do
    dir=$build
    [ "$label" = other ] && dir=$other
    mkdir -p "$work/$n-$label"
    cp "$dir/app/Quillmark" "$work/$n-$label/Quillmark"
    cp "$TMPDIR/qm_bench_catalogue_$n.csv" "$work/$n-$label/ProductCatalog.csv"
    program[$label]="$work/$n-$label/Quillmark"
  done
  [ -n "$other" ] && labels+=(other)
  # The copies go to the disk before the rounds: a settings write waits for
  # the disk, and would otherwise wait for them too.
  sync
  # One start of each, not counted: it leaves the settings of a first start
  # and brings the files into memory, as a previous start would have.
  : >"$work/starts.txt"
  for label in "${labels[@]}"; do
    rm -rf "$work/settings-$label"
    start "$label" 0 "$([ "$label" = bare ] && echo Bare || echo Quillmark)" "${program[$label]}"
    cp -a "$work/config" "$work/settings-$label"
  done
  : >"$work/starts.txt"
  for round in $(seq 1 "$rounds"); do
    for label in $(printf '%s\n' "${labels[@]}" | shuf); do
      start "$label" "$round" "$([ "$label" = bare ] && echo Bare || echo Quillmark)" "${program[$label]}"
    done
  done
  python3 - "$n" "$rounds" "$idle" "$work/starts.txt" "$build" "$other" <<'PY'
import statistics, sys
n, rounds, idle, path, build, other = sys.argv[1:7]
starts = {}
for line in open(path):
    label, rnd, frame, wakeups, status, mapped, cpu = line.split()
    starts.setdefault(label, {})[int(rnd)] = (float(frame), int(wakeups), status, float(mapped), float(cpu))
bare = starts["bare"]
med = statistics.median
def spread(values):
    values = sorted(values)
    return f"{med(values):.1f} ms (median; {values[0]:.1f}-{values[-1]:.1f})"
print(f"{n} products, {rounds} rounds: bare FLTK window's first frame after {spread(v[0] for v in bare.values())},"
      f" CPU {spread(v[4] for v in bare.values())}; idle wake-ups in {idle} s: {max(v[1] for v in bare.values())} at most")
for label, name in (("program", build), ("other", other)):
    if label not in starts:
        continue
    runs = starts[label]
    ratios = sorted(runs[r][0] / bare[r][0] for r in runs if r in bare)
    cpuRatios = sorted(runs[r][4] / bare[r][4] for r in runs if r in bare)
    print(f"  {name}: first frame after {spread(v[0] for v in runs.values())},"
          f" {med(v[0] - v[3] for v in runs.values()):.1f} ms of it after the map;"
          f" ratio to the bare window {med(ratios):.2f}x (median of the rounds; {ratios[0]:.2f}-{ratios[-1]:.2f}x)")
    print(f"    CPU to the first frame {spread(v[4] for v in runs.values())},"
          f" ratio {med(cpuRatios):.2f}x ({cpuRatios[0]:.2f}-{cpuRatios[-1]:.2f}x);"
          f" idle wake-ups in {idle} s: {max(v[1] for v in runs.values())} at most;"
          f" exit status {' '.join(sorted(set(v[2] for v in runs.values())))}")
PY
  unset program
done
