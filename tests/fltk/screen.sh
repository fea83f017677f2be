# Sourced by smoke.sh and stacking.sh, after xvfb.sh: a screen of another
# size than Xvfb's usual, with a panel that the work area leaves out, with or
# without a window manager; the check that a window lies wholly on the work
# area; and the working folder and clean-up that both scripts share.
#
#   SMOKE_SCREEN=WxH     the screen's size (default 1280x1024)
#   SMOKE_PANEL=N        a panel N pixels high along the bottom of the screen
#   SMOKE_WM=openbox     a window manager runs (its margin stands for the panel),
#                        with the theme and title font its own settings give

screen_w=1280
screen_h=1024
panel=0
wm=""
wm_pid=""

# Reads the SMOKE_ settings from the arguments; the others are left in
# screen_rest.
screen_options() {
  screen_rest=()
  local arg
  for arg in "$@"; do
    case "$arg" in
      SMOKE_SCREEN=*) screen_w=${arg#SMOKE_SCREEN=}; screen_h=${screen_w#*x}; screen_w=${screen_w%x*} ;;
      SMOKE_PANEL=*) panel=${arg#SMOKE_PANEL=} ;;
      SMOKE_WM=*) wm=${arg#SMOKE_WM=} ;;
      *) screen_rest+=("$arg") ;;
    esac
  done
  export QM_XVFB_SCREEN="${screen_w}x${screen_h}"
}

# Gives the running screen its work area: through the window manager, or on
# a bare server as a panel's desktop would set it.
prepare_screen() {
  local work=$1
  if [ -z "$wm" ]; then
    [ "$panel" -gt 0 ] && xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, $screen_w, $((screen_h - panel))"
    return 0
  fi
  command -v "$wm" >/dev/null || { echo "screen: $wm is missing (tools/deps.sh installs it)"; return 1; }
  cat >"$work/rc.xml" <<RC
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>$panel</bottom><left>0</left><right>0</right></margins>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>sans</name><size>8</size><weight>bold</weight></font>
    <font place="InactiveWindow"><name>sans</name><size>8</size><weight>bold</weight></font>
  </theme>
</openbox_config>
RC
  HOME="$work" "$wm" --config-file "$work/rc.xml" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  # Ready once it has announced itself and set the work area.
  local _
  for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
       xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, $screen_w, $((screen_h - panel))"; then
      return 0
    fi
    sleep 0.1
  done
  echo "screen: $wm did not start"; cat "$work/wm.log"; return 1
}

stop_screen() {
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
    wm_pid=""
  fi
}

# Checks that the window (an X window id) and its frame lie on the work area.
check_on_work_area() {
  local id=$1 frame="0, 0, 0, 0" _
  if [ -n "$wm" ]; then
    # The window manager frames the window a moment after it maps.
    for _ in $(seq 1 50); do
      frame=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
      [ -n "$frame" ] && break
      sleep 0.1
    done
    [ -n "$frame" ] || { echo "screen: the window was not framed"; return 1; }
  fi
  local info x y w h left right top bottom
  info=$(xwininfo -id "$id")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  IFS=', ' read -r left right top bottom <<<"$frame"
  echo "screen: window ${w}x${h}+${x}+${y}, frame $left $right $top $bottom, work area ${screen_w}x$((screen_h - panel))"
  if [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ] ||
     [ $((x + w + right)) -gt "$screen_w" ] || [ $((y + h + bottom)) -gt $((screen_h - panel)) ]; then
    echo "screen: the window does not lie wholly on the work area"
    return 1
  fi
}

# Ends the script (status 1) unless every tool is installed.
#   require_tools NAME TOOL...   NAME begins the message
require_tools() {
  local name=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (tools/deps.sh installs it)"; exit 1; }
  done
}

# Makes the working folder (work) and starts the screen with its work area
# (after screen_options); when the script ends, the program started as
# app_pid is killed, and the screen and the folder go.
open_test_screen() {
  work=$(mktemp -d)
  app_pid=""
  trap close_test_screen EXIT
  start_xvfb "$work" || exit 1
  prepare_screen "$work" || exit 1
}

close_test_screen() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  stop_screen
  stop_xvfb
  rm -rf "$work"
}
