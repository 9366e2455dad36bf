#!/usr/bin/env bash
# format.sh: formats the C++ sources in place; format.sh --check lists the files
# that differ from .clang-format and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "format: installing clang-format"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends clang-format >/dev/null
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  bad=0
  for f in "${files[@]}"; do
    if ! clang-format "$f" | cmp -s - "$f"; then
      echo "format: $f differs from .clang-format" >&2
      bad=1
    fi
  done
  [ "$bad" = 0 ] && echo "format: all ${#files[@]} files formatted"
  exit "$bad"
fi
clang-format -i "${files[@]}"
