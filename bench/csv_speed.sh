#!/usr/bin/env bash
# The catalogue reader against Python's csv module on the same file, side by
# side in one run, at 10,000 and 100,000 products; then the first read in a
# fresh process against the steady one. All times are wall-clock times.
# Python reads the file in the program's code page and keeps every row, as
# the catalogue keeps what it reads.
#
#   bench/csv_speed.sh [BUILD_DIR]      (default build/)
set -euo pipefail
build=${1:-build}
bench="$build/bench/qm_bench"
tmp=${TMPDIR:-/tmp}
export TMPDIR=$tmp

mbps() { # benchmark output line -> MB/s (decimal megabytes)
  python3 -c '
import json, sys
data = json.load(sys.stdin)
for b in data["benchmarks"]:
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
        continue
    print("%s %.1f" % (b["name"], b["bytes_per_second"] / 1e6))
'
}

for n in 10000 100000; do
  steady=$("$bench" --benchmark_filter="^BM_ReadCatalogueFile/$n/real_time\$" --benchmark_repetitions=5 \
           --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null | mbps | awk '{print $2}')
  file="$tmp/qm_bench_catalogue_$n.csv"
  python=$(python3 - "$file" <<'PY'
import csv, sys, time
path = sys.argv[1]
size = len(open(path, "rb").read())
best = None
for _ in range(5):
    start = time.perf_counter()
    # The rows are kept, as the catalogue keeps what it reads.
    with open(path, newline="", encoding="cp1252") as f:
        rows = list(csv.reader(f))
    t = time.perf_counter() - start
    del rows
    best = t if best is None or t < best else best
print("%.1f" % (size / best / 1e6))
PY
)
  firsts=()
  for _ in 1 2 3 4 5 6 7; do
    firsts+=("$("$bench" --benchmark_filter="^BM_ReadCatalogueFileFirst/$n/" --benchmark_format=json 2>/dev/null \
                | mbps | awk '{print $2}')")
  done
  first=$(printf '%s\n' "${firsts[@]}" | sort -g | sed -n 4p)
  python3 - "$n" "$steady" "$python" "$first" <<'PY'
import sys
n, steady, python, first = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
print(f"{n} products: reader {steady:.0f} MB/s steady (median of 5), Python csv {python:.0f} MB/s (best of 5), "
      f"{steady / python:.1f}x; first read in a fresh process {first:.0f} MB/s (median of 7), "
      f"steady/first {steady / first:.2f}")
PY
done
