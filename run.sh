#!/usr/bin/env bash
# Sets up, builds and runs workbench (./run.sh) or lessons (./run.sh lessons).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
prog=${1:-workbench}
if [ ! -f "build/$prog" ] || [ ! -x "build/$prog" ]; then
  echo "run: build/$prog is not built yet" >&2
  exit 1
fi
cd data && exec "../build/$prog"
