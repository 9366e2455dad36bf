#!/usr/bin/env bash
# Sets up, builds and runs all tests: the plain tree, then the sanitized tree.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")
if [ "${VORD_SKIP_SANITIZE:-0}" != 1 ]; then
  scripts/build.sh build-san -DVORD_SANITIZE=ON -DVORD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
  (cd build-san && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$(nproc)")
fi
