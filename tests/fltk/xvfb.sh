# Sourced by the FLTK tests: starts an Xvfb screen of the test's own on a
# display that Xvfb picks itself (so parallel tests never share one), and
# stops it when the test's shell ends.
#   start_xvfb WORKDIR    sets DISPLAY and xvfb_pid
# QM_XVFB_SCREEN=WxH gives the screen another size than 1280x1024.
start_xvfb() {
  local work=$1 display=""
  command -v Xvfb >/dev/null || { echo "xvfb: Xvfb is missing (tools/deps.sh installs it)"; return 1; }
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 "${QM_XVFB_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  read -r -t 20 display <"$work/display"
  if [ -z "$display" ]; then
    echo "xvfb: Xvfb did not start"; cat "$work/xvfb.log"; return 1
  fi
  export DISPLAY=":$display"
  echo "xvfb: screen on $DISPLAY"
}

stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  fi
}
