#!/bin/sh
# Runs each fuzz target for a short time (default 30 s) from its seed corpus;
# a longer run is the same with more seconds. The seeds of the two targets
# that open model files also take the tests' golden model file
# (tests/data/golden_model.qndl).
# Usage: fuzz/smoke.sh <builddir> [seconds]
# New inputs go to a scratch copy of the corpus; a crash leaves its input in
# <builddir>/fuzz-artifacts/ and makes this script fail.
set -e
build=${1:?usage: fuzz/smoke.sh <builddir> [seconds]}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
for target in model_file fossil_import model_export; do
  work=$(mktemp -d)
  cp "$here/corpus/$target/"* "$work/"
  if [ "$target" != fossil_import ]; then
    cp "$here/../tests/data/golden_model.qndl" "$work/"
  fi
  echo "== fuzzing $target for ${seconds}s"
  status=0
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/${target}-" "$work" 2>"$build/fuzz-$target.log" || status=$?
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)" "$build/fuzz-$target.log" || true
  rm -rf "$work"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$build/fuzz-$target.log"
    echo "fuzz target $target failed; see $build/fuzz-$target.log and $artifacts"
    exit 1
  fi
done
