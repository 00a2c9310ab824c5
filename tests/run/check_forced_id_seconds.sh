#!/bin/sh
# Runs the release suite as on other machines: with both sources of a PDF
# file's identifier (the root folder's birth time and the clock's second)
# forced to one value, through the preloaded tests/tools/forced_id_seconds.cpp,
# for a few values, each time with a temporary folder (TMPDIR) and a home
# (HOME) of its own, fresh and empty. A test that reads a written document's
# bytes must pass whatever the identifier holds: 1000000001 puts "1000000" in
# it, 2147483647 is the last second a 32-bit clock counts. And a run must
# leave both folders empty: a test keeps to its own temporary folder.
# Usage: tests/run/check_forced_id_seconds.sh [BUILD_DIR [CTEST_ARGUMENTS...]]
#   BUILD_DIR defaults to build/test (a release build with the tests); the
#   ctest arguments (-R, -L, -E ...) choose a part of the suite;
#   QD_TEST_JOBS sets how many tests run at once (all cores by default).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
[ $# -gt 0 ] && shift
library=$build/tests/libqd_forced_id_seconds.so
if [ ! -f "$library" ]; then
  echo "no $library: build the tests (target qd_forced_id_seconds) first" >&2
  exit 1
fi
jobs=${QD_TEST_JOBS:-$(nproc 2>/dev/null || echo 2)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for seconds in 1000000001 1234567891 2147483647; do
  echo "== the suite with the identifier's sources forced to $seconds"
  rm -rf "$work/tmp" "$work/home"
  # Open to other users, as /tmp is: the tests that act as a user who is not
  # root must reach their folders to run at all (a private one skips them).
  chmod 755 "$work"
  mkdir -m 755 "$work/tmp" "$work/home"
  # The test of the system's identifier checks that the forcing took hold.
  status=0
  TMPDIR=$work/tmp HOME=$work/home QD_FORCED_ID_SECONDS=$seconds \
    LD_PRELOAD="$library${LD_PRELOAD:+ $LD_PRELOAD}" \
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 "$@" || status=$?
  left=$(cd "$work" && find tmp home -mindepth 1)
  if [ -n "$left" ]; then
    echo "the suite left these behind in TMPDIR (tmp) and HOME (home):"
    echo "$left"
    status=1
  fi
  [ "$status" -eq 0 ] || exit "$status"
done
echo "forced identifier seconds, fresh TMPDIR and HOME: ok"
