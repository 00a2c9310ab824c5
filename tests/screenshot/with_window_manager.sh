#!/bin/sh
# Runs a test program on the X display of the environment with a window
# manager (openbox) framing its windows, as a desktop does.
# Usage: with_window_manager.sh PROGRAM [ARGUMENTS...]
set -u
# The manager's log (its cache home), settings and sessions go to a folder
# of its own, removed afterwards, never into the user's home; the test
# program makes its own.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
  openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The manager is up once it owns the screen's selection; the test waits for
# its frame in any case.
i=0
while [ $i -lt 50 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  sleep 0.1
  i=$((i + 1))
done
status=0
"$@" || status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
