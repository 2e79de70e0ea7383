#!/usr/bin/env bash
# The whole test run: installs what is missing (from Debian's packages, when run as root),
# builds the library and its tests for x86-64 and for 32-bit x86, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ g++-multilib googletest libgtest-dev binutils)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing Debian packages: ${missing[*]}; install them as root" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

jobs=$(nproc)
# build DIR [cmake options...]: configure and build one tree, then run its tests.
build_and_test() {
  local dir=$1
  shift
  echo "== $dir"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" >/dev/null
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

build_and_test build/x64
build_and_test build/x86 -DCMAKE_CXX_FLAGS=-m32
