#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then fuzzes.
#   tools/fuzz.sh --replay           runs each target once over its corpus
#   tools/fuzz.sh TARGET [SECONDS]   fuzzes one target (catalogue,
#                                    pack_template, settings, fields) for
#                                    SECONDS (default 600), one worker; new
#                                    inputs go to build-fuzz/corpus/TARGET,
#                                    crashes to build-fuzz/findings/TARGET
#   tools/fuzz.sh --all [SECONDS]    builds every target, then fuzzes each in
#                                    turn for SECONDS (default 30); fails when
#                                    a target does not build or finds a crash
#                                    (CI runs it)
#   tools/fuzz.sh --coverage TARGET  line coverage of the sources the
#                                    target's inputs (saved and found) reach,
#                                    from a replay build in build-fuzz-cov/
#   JOBS=N tools/fuzz.sh ...         builds with N jobs (default: one per core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "tools/fuzz.sh: JOBS must be a number of jobs, not \"$jobs\"" >&2; exit 1; }
bash tools/deps.sh
targets=(catalogue pack_template settings fields)
if [ "${1:-}" = "--coverage" ]; then
  target=${2:?usage: tools/fuzz.sh --coverage TARGET}
  flags="-fprofile-instr-generate -fcoverage-mapping"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz-cov -DCMAKE_BUILD_TYPE=Debug -DQM_WITH_FLTK=OFF -DQM_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
  cmake --build build-fuzz-cov -j"$jobs" --target fuzz_"$target"
  inputs=(tests/fuzz/corpus/"$target")
  [ -d build-fuzz/corpus/"$target" ] && inputs+=(build-fuzz/corpus/"$target")
  rm -f build-fuzz-cov/"$target".profraw
  LLVM_PROFILE_FILE=build-fuzz-cov/"$target".profraw build-fuzz-cov/tests/fuzz/fuzz_"$target" "${inputs[@]}" 2>/dev/null
  llvm-profdata merge -sparse build-fuzz-cov/"$target".profraw -o build-fuzz-cov/"$target".profdata
  # Only the sources the target reads with; the report lists those it reached.
  llvm-cov report build-fuzz-cov/tests/fuzz/fuzz_"$target" -instr-profile=build-fuzz-cov/"$target".profdata \
    common/ model/ platform/
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQM_FUZZ=ON -DQM_WITH_FLTK=OFF -DQM_BENCH=OFF >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# fuzz TARGET SECONDS: fuzzes the built target, from its saved inputs and
# those found before; fails on a crash, a leak, a hang or a runaway
# allocation, whose input is kept in build-fuzz/findings/TARGET.
fuzz() {
  local target=$1 seconds=$2
  mkdir -p build-fuzz/corpus/"$target" build-fuzz/findings/"$target"
  # Inputs up to 64 KiB; an allocation above 256 MiB is reported, so a length
  # or count read from the data cannot drive memory beyond what it holds.
  build-fuzz/tests/fuzz/fuzz_"$target" build-fuzz/corpus/"$target" tests/fuzz/corpus/"$target" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
    -artifact_prefix=build-fuzz/findings/"$target"/ -print_final_stats=1
}

case "${1:-}" in
  --replay)
    cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}"
    for t in "${targets[@]}"; do
      build-fuzz/tests/fuzz/fuzz_"$t" -runs=0 tests/fuzz/corpus/"$t"
    done
    ;;
  --all)
    seconds=${2:-30}
    cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}"
    failed=()
    for t in "${targets[@]}"; do
      echo "fuzz: $t for $seconds s"
      fuzz "$t" "$seconds" || failed+=("$t")
    done
    if ((${#failed[@]})); then
      for t in "${failed[@]}"; do
        echo "fuzz: $t failed; its input is in build-fuzz/findings/$t/:" >&2
        ls -l build-fuzz/findings/"$t"/ >&2
      done
      exit 1
    fi
    echo "fuzz: every target built and ran ${seconds} s without a finding"
    ;;
  *)
    target=${1:?usage: tools/fuzz.sh --replay | --all [SECONDS] | TARGET [SECONDS] | --coverage TARGET}
    cmake --build build-fuzz -j"$jobs" --target fuzz_"$target"
    fuzz "$target" "${2:-600}"
    ;;
esac
