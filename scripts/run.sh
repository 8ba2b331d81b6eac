#!/usr/bin/env bash
# Builds Vantrel (Release, in build/) and runs it on the card database of
# real rookie cards, or with --sample on the fictional sample database.
# Other arguments go to the program (vantrel --help lists them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)

folder=data
target=card_db
if [[ ${1:-} == --sample ]]; then
  folder=sample
  target=sample_db
  shift
fi

"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release --log-level=WARNING
# Only the program and its database: the tests are scripts/test.sh's.
cmake --build "$root/build" -j"$jobs" --target vantrel "$target" >/dev/null
cd "$root/build/$folder"
exec ../src/vantrel "$@"
