#!/bin/sh
# Checks the README's main command on the checkout as it stands: ./run.sh
# builds the program and starts it headless; the program opens a model file
# named on its command line, paints its window once and ends cleanly
# (QD_QUIT_AFTER_FIRST_PAINT=1, a switch for this check only).
# Usage: tests/run/check_run_sh.sh   (from anywhere; run by ./test.sh)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
# The program's runtime folder and configuration, data and cache homes are
# this check's own, removed with its output: unset, Qt leaves a
# "runtime-<user>" folder in the temporary folder, and writes into the
# user's home.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/output
mkdir -m 700 "$work/runtime"
mkdir "$work/config" "$work/data" "$work/cache"

status=0
QT_QPA_PLATFORM=offscreen QD_QUIT_AFTER_FIRST_PAINT=1 XDG_RUNTIME_DIR="$work/runtime" \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
  timeout 900 "$root/run.sh" "$root/tests/data/golden_model.qndl" >"$out" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$out"
  echo "run.sh: the program did not start and end cleanly (exit $status)"
  exit 1
fi
if ! grep -q '^first paint: golden_model\.qndl$' "$out"; then
  cat "$out"
  echo "run.sh: the window did not come up with the model file opened"
  exit 1
fi
echo "run.sh: ok"
