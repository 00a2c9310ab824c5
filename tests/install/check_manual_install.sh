#!/bin/sh
# Installs the program into a scratch prefix and checks that the manual lands
# beside it, as Help looks for it, byte for byte the manual of the build.
# Usage: check_manual_install.sh CMAKE BUILD_DIR BUILT_MANUAL
set -eu
cmake_bin=$1
build_dir=$2
built=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake_bin" --install "$build_dir" --prefix "$prefix" >/dev/null

program=$(find "$prefix" -type f -name quendalor | head -n 1)
[ -n "$program" ] || { echo "program not installed"; exit 1; }
manual="$(dirname "$program")/Quendalor3Manual.pdf"
[ -s "$manual" ] || { echo "manual not installed beside $program"; exit 1; }
cmp -s "$manual" "$built" || { echo "installed manual differs from $built"; exit 1; }
echo "manual installed: ok"
