#!/bin/sh
# Installs what is missing, builds the program (release) and starts it.
# Arguments are passed on to the program (for example a model file to open).
set -e
cd "$(dirname "$0")"
. ./tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQD_BUILD_TESTS=OFF -DQD_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target quendalor
# src/CMakeLists.txt puts the program at the top of the build folder.
exec ./build/release/quendalor "$@"
