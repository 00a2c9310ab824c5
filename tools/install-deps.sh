#!/bin/sh
# Installs the Debian packages the build and the tests need, only when one is
# missing. Sourced by run.sh and test.sh.
QD_PACKAGES="cmake ninja-build g++ pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins \
  libgtest-dev libgmock-dev libbenchmark-dev \
  clang libclang-rt-14-dev \
  xvfb xauth x11-utils openbox fonts-dejavu-core \
  desktop-file-utils libxml2-utils shared-mime-info appstream locales \
  poppler-utils librsvg2-bin fonts-urw-base35 qpdf libhpdf-dev"

qd_missing=""
for p in $QD_PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    qd_missing="$qd_missing $p"
  fi
done

if [ -n "$qd_missing" ]; then
  if [ "$(id -u)" != "0" ]; then
    echo "Missing packages. Run as root:"
    echo "  apt-get update && apt-get install -y$qd_missing"
    exit 1
  fi
  echo "Installing:$qd_missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || exit 1
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $qd_missing || exit 1
fi
