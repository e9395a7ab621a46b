# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that need a real X display.
#
# start_display <work folder>: starts an Xvfb of our own (it picks a free
# display number and writes it to fd 3), sets xvfb_pid for the caller's
# clean-up, exports DISPLAY and waits until the display takes clients (it
# never resets between clients, which would refuse the next one for a
# moment). Where no X server can start, the test is skipped (exit 77) with
# the reason.
start_display() {
  local work="$1" display="" _
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    read -r -t 0.1 display <&3 && break || true
    kill -0 "$xvfb_pid" 2>/dev/null || break
  done
  if [ -z "$display" ]; then
    echo "SKIP: Xvfb cannot start here: $(tail -1 "$work/xvfb.log" 2>/dev/null)"
    exit 77
  fi
  export DISPLAY=":$display"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "FAIL: the display :$display takes no clients: $(tail -1 "$work/xvfb.log" 2>/dev/null)" >&2
  exit 1
}
