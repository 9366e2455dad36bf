#!/usr/bin/env bash
# Sets up, builds and runs all tests: the plain tree, the sanitized tree, and a
# short fuzz run of the database loader.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")
if [ "${VORD_SKIP_SANITIZE:-0}" != 1 ]; then
  scripts/build.sh build-san -DVORD_SANITIZE=ON -DVORD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
  (cd build-san && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$(nproc)")
fi
# A short run of the database file's fuzz target (clang's libFuzzer).
if [ "${VORD_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ VORD_BUILD_TARGET=substdb_database_fuzz scripts/build.sh build-fuzz \
    -DVORD_FUZZ=ON -DVORD_SANITIZE=ON -DVORD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
  (cd build-fuzz && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -R substdb_database_fuzz)
fi
