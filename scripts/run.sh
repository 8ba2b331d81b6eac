#!/usr/bin/env bash
# Builds Vantrel (Release, in build/) and runs it on the sample database.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)

"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DVANTREL_BENCH=OFF --log-level=WARNING
cmake --build "$root/build" -j"$jobs" >/dev/null
cd "$root/build/data"
exec ../src/vantrel
