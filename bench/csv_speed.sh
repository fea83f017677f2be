#!/usr/bin/env bash
# The catalogue reader against Python's csv module on the same file, in
# interleaved rounds, at 500 products (a lab's catalogue), 5,000 (ten times a
# large one) and 100,000; then the first read in a fresh process against the
# steady one. All times are wall-clock times. Python reads the file in the
# program's code page and keeps every row, as the catalogue keeps what it
# reads.
#
#   bench/csv_speed.sh [BUILD_DIR] [ROUNDS] [OTHER_BUILD_DIR]   (default build/, 7 rounds; medians)
#
# Each round times the steady read (the file read again and again in one
# process, BM_ReadCatalogueFile) and then Python's for about half a second
# each. With OTHER_BUILD_DIR, the qm_bench of that build (another commit,
# say) is timed in the same rounds too.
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
first() { # qm_bench products -> MB/s, median of 7 fresh processes
  for _ in 1 2 3 4 5 6 7; do
    "$1" --benchmark_filter="^BM_ReadCatalogueFileFirst/$2/" --benchmark_format=json 2>/dev/null | mbps
  done | sort -g | sed -n 4p
}
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for n in 500 5000 100000; do
  file="$tmp/qm_bench_catalogue_$n.csv"
  # Writes the file.
  "$build/bench/qm_bench" --benchmark_filter="^BM_ReadCatalogueFileFirst/$n/" >/dev/null 2>&1
  reader=() python=() others=()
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
  done
  r=$(printf '%s\n' "${reader[@]}" | median)
  p=$(printf '%s\n' "${python[@]}" | median)
  f=$(first "$build/bench/qm_bench" "$n")
  python3 - "$n" "$rounds" "$r" "$p" "$f" "$build" <<'PY'
import sys
n, rounds, reader, python, first, build = sys.argv[1], sys.argv[2], *map(float, sys.argv[3:6]), sys.argv[6]
print(f"{n} products: Python csv {python:.0f} MB/s; medians of {rounds} rounds")
print(f"  {build}: reader {reader:.0f} MB/s steady, {reader / python:.1f}x Python; "
      f"first read in a fresh process {first:.0f} MB/s (median of 7), steady/first {reader / first:.2f}")
PY
  if [ -n "$other" ]; then
    o=$(printf '%s\n' "${others[@]}" | median)
    of=$(first "$other/bench/qm_bench" "$n")
    python3 - "$o" "$p" "$of" "$other" <<'PY'
import sys
reader, python, first, build = *map(float, sys.argv[1:4]), sys.argv[4]
print(f"  {build}: reader {reader:.0f} MB/s steady, {reader / python:.1f}x Python; "
      f"first read in a fresh process {first:.0f} MB/s (median of 7), steady/first {reader / first:.2f}")
PY
  fi
done
