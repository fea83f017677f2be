#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then fuzzes.
#   tools/fuzz.sh --replay           runs each target once over its corpus
#   tools/fuzz.sh TARGET [SECONDS]   fuzzes one target (catalogue,
#                                    pack_template, settings, fields) for
#                                    SECONDS (default 600), one worker; new
#                                    inputs go to build-fuzz/corpus/TARGET,
#                                    crashes to build-fuzz/findings/TARGET
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
targets=(catalogue pack_template settings fields)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQM_FUZZ=ON -DQM_WITH_FLTK=OFF -DQM_BENCH=OFF >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ "${1:-}" = "--replay" ]; then
  cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
  for t in "${targets[@]}"; do
    build-fuzz/tests/fuzz/fuzz_"$t" -runs=0 tests/fuzz/corpus/"$t"
  done
  exit 0
fi
target=${1:?usage: tools/fuzz.sh --replay | TARGET [SECONDS]}
seconds=${2:-600}
cmake --build build-fuzz -j"$(nproc)" --target fuzz_"$target"
mkdir -p build-fuzz/corpus/"$target" build-fuzz/findings/"$target"
# Inputs up to 64 KiB; an allocation above 256 MiB is reported, so a length
# or count read from the data cannot drive memory beyond what it holds.
build-fuzz/tests/fuzz/fuzz_"$target" build-fuzz/corpus/"$target" tests/fuzz/corpus/"$target" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
  -artifact_prefix=build-fuzz/findings/"$target"/ -print_final_stats=1
