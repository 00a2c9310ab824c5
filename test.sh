#!/bin/sh
# Installs what is missing, builds everything and runs every test headless.
# Exits non-zero on any failure.
set -e
cd "$(dirname "$0")"
. ./tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)

echo "== release build: program, tests, benchmarks"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQD_BUILD_TESTS=ON -DQD_BUILD_BENCH=ON
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300

echo "== release tests again: PDF identifier's sources forced, fresh TMPDIR and HOME"
# Three more runs of the suite above, each as long as it (under half a
# minute on three cores): no result may hang on the identifier's digits,
# and a run must leave its TMPDIR and HOME as it found them.
QD_TEST_JOBS=$jobs ./tests/run/check_forced_id_seconds.sh build/test

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DQD_BUILD_APP=OFF -DQD_BUILD_BENCH=OFF -DQD_SANITIZE=ON
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600

if [ -d fuzz ]; then
  echo "== fuzz smoke run"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQD_BUILD_APP=OFF -DQD_BUILD_TESTS=OFF -DQD_BUILD_BENCH=OFF -DQD_FUZZ=ON
  cmake --build build/fuzz -j "$jobs"
  ./fuzz/smoke.sh build/fuzz
fi
echo "== the main command: ./run.sh builds, starts headless, opens a file, ends cleanly"
./tests/run/check_run_sh.sh

echo "== all tests passed"
