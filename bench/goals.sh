#!/usr/bin/env bash
# The user's actions and the memory at real sizes, from the benchmarks, in
# interleaved rounds on an Xvfb screen of its own: each round runs every
# case once in every build given, in an order shuffled afresh for the round,
# and the script prints each case's median over the rounds with its spread
# (lowest to highest), so that a round disturbed by the rest of the machine
# shows. Start-up and idle wake-ups are bench/startup.sh's.
#
#   bench/goals.sh [BUILD_DIR] [ROUNDS] [OTHER_BUILD_DIR]   (default build/, 5 rounds)
#
# What each case measures (the FLTK cases time an action from the event until
# its result is drawn and the X server has drawn it):
#   BM_MainWindowOpenTemplateFltk/5000   opening a 33-pack template (a drop)
#   BM_OpenEditorFltk/5000               opening the pack editor on ten lines
#   BM_EditorChooseProductFltk/5000      choosing a product in the editor
#   BM_EditorTypeQuantityFltk/5000       typing a quantity in the editor
#   BM_DropDown{Open,Wheel,Choose}Fltk   the product list: open, scroll, choose
#   BM_OpenEditor/100000                 the editor's opening, headless
#   the same cases without Fltk          headless, without the drawing
#   BM_CatalogueMemory                   heap bytes a product (a counter)
#   BM_RememberTemplatePath/0 and /1     the same path stored again; another
# QM_GOALS_FILTER replaces the list of cases (a regular expression).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
other=""
if [ -n "${3:-}" ]; then other=$(cd "$3" && pwd); fi
filter=${QM_GOALS_FILTER:-'^(BM_(MainWindowOpenTemplate|OpenEditor|EditorChooseProduct|EditorTypeQuantity)(Fltk)?/5000|BM_DropDown(Open|Wheel|Choose)Fltk/5000|BM_(MainWindowOpenTemplate|OpenEditor)(Fltk)?/100000|BM_CatalogueMemory/(500|5000|100000)|BM_RememberTemplatePath(/[01])?)(/|$)'}
cmake --build "$build" -j3 --target qm_bench >/dev/null
if [ -n "$other" ]; then cmake --build "$other" -j3 --target qm_bench >/dev/null; fi
. "$here/../tests/fltk/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" >/dev/null || exit 1
export TMPDIR=${TMPDIR:-/tmp}

labels=(build)
declare -A bench=([build]="$build/bench/qm_bench")
if [ -n "$other" ]; then labels+=(other); bench[other]="$other/bench/qm_bench"; fi
# The cases of either build (a case may be new, or gone, in one of them).
cases=$(for l in "${labels[@]}"; do "${bench[$l]}" --benchmark_list_tests; done | grep -E "$filter" | sort -u)
for round in $(seq 1 "$rounds"); do
  for item in $(for c in $cases; do for l in "${labels[@]}"; do echo "$l@$c"; done; done | shuf); do
    label=${item%%@*} name=${item#*@}
    # One case alone in a process, as a user meets it: its own start.
    "${bench[$label]}" --benchmark_filter="^${name}\$" --benchmark_format=json 2>/dev/null >"$work/$label-$round-${name//\//_}.json" || true
  done
done
python3 - "$work" "$rounds" "$build" "$other" $cases <<'PY'
import glob, json, os, statistics, sys
work, rounds, build, other, *cases = sys.argv[1:]
builds = [("build", build)] + ([("other", other)] if other else [])
for case in cases:
    print(case)
    for label, name in builds:
        times, counters, errors = [], [], set()
        for path in glob.glob(os.path.join(work, f"{label}-*-{case.replace('/', '_')}.json")):
            try:
                data = json.load(open(path))
            except ValueError:
                errors.add("no such case in this build")
                continue
            for b in data["benchmarks"]:
                if b.get("error_occurred"):
                    errors.add(b.get("error_message", "error"))
                    continue
                times.append(b["real_time"])
                unit = b["time_unit"]
                if "heap_bytes_per_product" in b:
                    counters.append(b["heap_bytes_per_product"])
        line = f"  {name}:"
        if times:
            line += f" {statistics.median(times):.3f} {unit} (median of {len(times)}; {min(times):.3f}-{max(times):.3f})"
        if counters:
            line += f"; heap bytes a product {statistics.median(counters):.0f}"
        if errors:
            line += "; " + ", ".join(sorted(errors))
        print(line)
PY
