#!/usr/bin/env bash
# The catalogue reader against Python's csv module on the same file, in
# interleaved rounds, at 500 products (a lab's catalogue), 5,000 (ten times a
# large one) and 100,000: the first read in a fresh process, the one a user
# waits for at start-up, and the steady read (the file read again and again
# in one process). All times are wall-clock times. Python reads the file in
# the program's code page and keeps every row, as the catalogue keeps what it
# reads; its first read is timed inside a fresh interpreter, without the
# interpreter's own start.
#
#   bench/csv_speed.sh [BUILD_DIR] [ROUNDS] [OTHER_BUILD_DIR]   (default build/, 7 rounds; medians)
#
# Each round times the steady read (BM_ReadCatalogueFile) and then Python's
# for about half a second each, then one first read of each in a fresh
# process (BM_ReadCatalogueFileFirst). With OTHER_BUILD_DIR, the qm_bench of
# that build (another commit, say) is timed in the same rounds too. The
# steady ratio says little at 5,000 products and above: Python's steady read
# mostly measures the interpreter faulting in fresh pages for every read.
set -euo pipefail
build=${1:-build}
rounds=${2:-7}
other=${3:-}
tmp=${TMPDIR:-/tmp}
export TMPDIR=$tmp

mbps() { # benchmark output -> MB/s (decimal megabytes) of its one result
  python3 -c '
import json, sys
data = json.load(sys.stdin)
print("%.1f" % (data["benchmarks"][0]["bytes_per_second"] / 1e6))
'
}
steady() { # qm_bench products -> MB/s
  "$1" --benchmark_filter="^BM_ReadCatalogueFile/$2/real_time\$" --benchmark_min_time=0.5 \
       --benchmark_format=json 2>/dev/null | mbps
}
first() { # qm_bench products -> MB/s of one first read in a fresh process
  "$1" --benchmark_filter="^BM_ReadCatalogueFileFirst/$2/" --benchmark_format=json 2>/dev/null | mbps
}
python_first() { # file -> MB/s of Python's first read in a fresh interpreter
  python3 - "$1" <<'PY'
import csv, os, sys, time
path = sys.argv[1]
start = time.perf_counter()
with open(path, newline="", encoding="cp1252") as f:
    rows = list(csv.reader(f))
took = time.perf_counter() - start
print("%.1f" % (os.path.getsize(path) / took / 1e6))
PY
}
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for n in 500 5000 100000; do
  file="$tmp/qm_bench_catalogue_$n.csv"
  # Writes the file.
  "$build/bench/qm_bench" --benchmark_filter="^BM_ReadCatalogueFileFirst/$n/" >/dev/null 2>&1
  reader=() python=() others=() firsts=() pythonfirsts=() otherfirsts=()
  for _ in $(seq 1 "$rounds"); do
    reader+=("$(steady "$build/bench/qm_bench" "$n")")
    python+=("$(python3 - "$file" <<'PY'
import csv, statistics, sys, time
path = sys.argv[1]
size = len(open(path, "rb").read())
times = []
began = time.perf_counter()
while not times or time.perf_counter() - began < 0.5:
    start = time.perf_counter()
    # The rows are kept, as the catalogue keeps what it reads.
    with open(path, newline="", encoding="cp1252") as f:
        rows = list(csv.reader(f))
    times.append(time.perf_counter() - start)
    del rows
print("%.1f" % (size / statistics.median(times) / 1e6))
PY
)")
    if [ -n "$other" ]; then others+=("$(steady "$other/bench/qm_bench" "$n")"); fi
    firsts+=("$(first "$build/bench/qm_bench" "$n")")
    pythonfirsts+=("$(python_first "$file")")
    if [ -n "$other" ]; then otherfirsts+=("$(first "$other/bench/qm_bench" "$n")"); fi
  done
  r=$(printf '%s\n' "${reader[@]}" | median)
  p=$(printf '%s\n' "${python[@]}" | median)
  f=$(printf '%s\n' "${firsts[@]}" | median)
  pf=$(printf '%s\n' "${pythonfirsts[@]}" | median)
  report() { # build steady first
    python3 - "$2" "$p" "$3" "$pf" "$1" <<'PY'
import sys
reader, python, first, pythonfirst, build = *map(float, sys.argv[1:5]), sys.argv[5]
print(f"  {build}: first read {first:.0f} MB/s, {first / pythonfirst:.1f}x Python's first; "
      f"steady {reader:.0f} MB/s, {reader / python:.1f}x Python's steady")
PY
  }
  printf '%s products: Python csv first read %s MB/s, steady %s MB/s; medians of %s rounds\n' "$n" "$pf" "$p" "$rounds"
  report "$build" "$r" "$f"
  if [ -n "$other" ]; then
    report "$other" "$(printf '%s\n' "${others[@]}" | median)" "$(printf '%s\n' "${otherfirsts[@]}" | median)"
  fi
done
