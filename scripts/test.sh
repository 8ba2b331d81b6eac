#!/usr/bin/env bash
# Builds Vantrel with warnings as errors and runs every test; then again with
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   build-test/      Release, benchmarks built too
#   build-sanitize/  Debug, sanitizers
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)

"$root/scripts/deps.sh"

run() {  # build dir, then cmake options
  local dir=$root/$1
  shift
  echo "== $(basename "$dir"): $*"
  cmake -S "$root" -B "$dir" -DVANTREL_WERROR=ON "$@" --log-level=WARNING
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

run build-test -DCMAKE_BUILD_TYPE=Release
run build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF
echo "All tests passed, with and without sanitizers."
