#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds one tree
# (only VORD_BUILD_TARGET when that is set).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${gen[@]}" "${launcher[@]}" "$@" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" ${VORD_BUILD_TARGET:+--target "$VORD_BUILD_TARGET"}
