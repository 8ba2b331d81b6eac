#!/usr/bin/env bash
# Builds Vantrel (Release, in build/) and runs it on the sample database.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)

"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release --log-level=WARNING
# Only the program and the sample database: the tests are scripts/test.sh's.
cmake --build "$root/build" -j"$jobs" --target vantrel sample_db >/dev/null
cd "$root/build/data"
exec ../src/vantrel
