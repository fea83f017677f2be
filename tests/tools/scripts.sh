#!/usr/bin/env bash
# The build scripts, on a copy of tools/ with stand-ins for cmake, ctest,
# apt-get, sudo and dpkg-query (all installed) on the PATH that record every
# call:
# - tools/run.sh without a usable display, or with a job count that is not
#   one, stops at once with a message and a failure, before it builds;
# - tools/run.sh and tools/test.sh build (and test) with JOBS jobs;
# - tools/deps.sh installs what dpkg does not know, as on a fresh machine.
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/tools" "$work/bin"
cp "$here"/../../tools/*.sh "$work/repo/tools/"
for tool in cmake ctest apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/called"\n' "$tool" "$work" > "$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
# Every package counts as installed, so that deps.sh goes on at once.
cat > "$work/bin/dpkg-query" <<STUB
#!/bin/sh
echo "dpkg-query \$*" >> "$work/called"
for p; do case \$p in -*) ;; *) echo "install ok installed \$p" ;; esac; done
STUB
chmod +x "$work/bin/dpkg-query"
status=0

# run SCRIPT ENV...: runs the copy's tools/SCRIPT; gives its status in rc.
run() {
  local script=$1
  shift
  rm -f "$work/called"
  touch "$work/called"
  env "$@" PATH="$work/bin:$PATH" bash "$work/repo/tools/$script" >"$work/out" 2>"$work/err" </dev/null
  rc=$?
}
fail() {
  echo "$1"; echo "--- said:"; cat "$work/out" "$work/err"; echo "--- called:"; cat "$work/called"; status=1
}

# expect_stop NAME TEXT ENV...: run.sh fails, says TEXT and builds nothing.
expect_stop() {
  local name=$1 text=$2
  shift 2
  run run.sh "$@"
  [ "$rc" -ne 0 ] || fail "$name: run.sh succeeded"
  grep -qF "$text" "$work/err" || fail "$name: run.sh did not say \"$text\""
  ! grep -q '^cmake' "$work/called" || fail "$name: run.sh went on to build"
}
expect_stop "no DISPLAY" "needs a desktop session" -u DISPLAY
grep -qF "xvfb-run" "$work/err" || fail "no DISPLAY: run.sh did not name xvfb-run"
[ ! -s "$work/called" ] || fail "no DISPLAY: run.sh did not stop at once"
expect_stop "a display that cannot be opened" "the display :no-such-display cannot be opened" DISPLAY=:no-such-display
expect_stop "a job count that is not one" "JOBS must be a number" DISPLAY=:0 JOBS=four

# The job count reaches the build and the test run. (run.sh then starts a
# program that the copy does not hold.)
printf '#!/bin/sh\nexit 0\n' > "$work/bin/xdpyinfo"
chmod +x "$work/bin/xdpyinfo"
run run.sh DISPLAY=:0 JOBS=3
grep -q '^cmake --build build -j3 ' "$work/called" || fail "JOBS=3: run.sh did not build with 3 jobs"
run test.sh JOBS=3
grep -q '^cmake --build build -j3$' "$work/called" || fail "JOBS=3: test.sh did not build with 3 jobs"
grep -q '^ctest .*-j3$' "$work/called" || fail "JOBS=3: test.sh did not test with 3 jobs"
run test.sh -u JOBS
grep -q "^cmake --build build -j$(nproc)\$" "$work/called" || fail "no JOBS: test.sh did not build with a job per core"
run test.sh JOBS=0
[ "$rc" -ne 0 ] && grep -qF "JOBS must be a number" "$work/err" || fail "JOBS=0: test.sh took it"

# On a fresh machine dpkg has never heard of most packages: dpkg-query says so
# and fails, and deps.sh still installs what is missing.
cat > "$work/bin/dpkg-query" <<STUB
#!/bin/sh
echo "dpkg-query \$*" >> "$work/called"
for p; do case \$p in -*) ;; cmake) echo "install ok installed cmake" ;; *) echo "dpkg-query: no packages found matching \$p" >&2 ;; esac; done
exit 1
STUB
run deps.sh
[ "$rc" -eq 0 ] || fail "fresh machine: deps.sh failed"
grep -q '^apt-get install .* libfltk1.3-dev' "$work/called" || fail "fresh machine: deps.sh did not install what is missing"
! grep -qE '^apt-get install .* cmake( |$)' "$work/called" || fail "fresh machine: deps.sh installed what is there"

[ "$status" -eq 0 ] && echo "tools: run.sh stops before building without a display; both scripts take JOBS; deps.sh installs on a fresh machine"
exit $status
