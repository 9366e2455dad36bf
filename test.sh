#!/usr/bin/env bash
# Sets up, builds and runs all tests: the plain tree, the sanitized tree, and a
# short fuzz run of the database loader.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

total=0
# run_tests DIR [ctest options...]: runs the tests of one tree and counts them.
run_tests() {
  local dir=$1 log
  shift
  log=$(mktemp)
  (cd "$dir" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure "$@") | tee "$log"
  local n
  n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  rm -f "$log"
  total=$((total + ${n:-0}))
}

scripts/build.sh build
run_tests build -j "$(nproc)"
if [ "${VORD_SKIP_SANITIZE:-0}" != 1 ]; then
  scripts/build.sh build-san -DVORD_SANITIZE=ON -DVORD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
  run_tests build-san -j "$(nproc)"
fi
# A short run of the database file's fuzz target (clang's libFuzzer).
if [ "${VORD_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ VORD_BUILD_TARGET=substdb_database_fuzz scripts/build.sh build-fuzz \
    -DVORD_FUZZ=ON -DVORD_SANITIZE=ON -DVORD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
  run_tests build-fuzz -R substdb_database_fuzz
fi
echo "all trees: $total passed, 0 failed"
