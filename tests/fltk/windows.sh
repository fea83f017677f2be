# Sourced by the scripts that step a user through the program's windows,
# after screen.sh: waits on windows by their titles and on the keyboard focus.
# The script sets app_pid (the program) and defines fail MESSAGE, which ends
# it with what the screen shows.

# The id of the viewable top-level window with exactly this title; waits up
# to 20 s.
window_titled() {
  local _ id
  for _ in $(seq 1 200); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}' | head -n 1)
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits until no viewable window has this title.
window_gone() {
  local _ id
  for _ in $(seq 1 200); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}' | head -n 1)
    if [ -z "$id" ] || ! xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Under a window manager, waits until it has given the window the keyboard
# focus (keys sent before would be lost); on a bare screen the keys go to the
# window under the pointer.
focused() {
  [ -n "$wm" ] || return 0
  local _
  for _ in $(seq 1 200); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ] && return 0
    sleep 0.1
  done
  fail "the window manager did not give $1 the focus"
}
