#!/usr/bin/env bash
# The whole test run: installs what is missing (from Debian's packages, when run as root),
# builds the library and its tests for x86-64 and for 32-bit x86 and runs every test; then
# the suite under AddressSanitizer with UBSan and under ThreadSanitizer, the dlopen tests
# under valgrind, both fuzz targets for about a minute, and the benchmark briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ g++-multilib googletest libgtest-dev libbenchmark-dev binutils
  clang libclang-rt-14-dev valgrind)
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
# build DIR [cmake options...]: configure and build one tree, then run its tests (under
# $runner when it is set).
build_and_test() {
  local dir=$1
  shift
  echo "== $dir"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" >/dev/null
  (cd "$dir" && ${runner:-} ctest --output-on-failure -j"$jobs")
}

build_and_test build/x64
build_and_test build/x86 -DCMAKE_CXX_FLAGS=-m32

sanitized=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo)
build_and_test build/asan "${sanitized[@]}" -DWEXAL_SANITIZE=address,undefined,float-divide-by-zero
# This clang's ThreadSanitizer cannot always place its shadow memory under the address
# randomisation of newer kernels; without randomisation it always can.
runner="setarch $(uname -m) -R" build_and_test build/tsan "${sanitized[@]}" -DWEXAL_SANITIZE=thread

echo "== valgrind"
for test in entry-test run-test; do
  valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
    --soname-synonyms=somalloc=nouserintercepts \
    build/x64/tests/$test --gtest_brief=1
done

tools/fuzz.sh

echo "== benchmark"
build/x64/bench/wexal-bench --benchmark_min_time=0.1
