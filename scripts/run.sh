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
# Only the program and its database: the tests are scripts/test.sh's. The
# build shows how far it is on one line; when it fails, its whole output.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "Building Vantrel and its card database (a first build takes a minute or less) ..."
if ! cmake --build "$root/build" -j"$jobs" --target vantrel "$target" 2>&1 | tee "$log" |
  awk '/^\[ *[0-9]+%\]/ {
         match($0, /[0-9]+%/); p = substr($0, RSTART, RLENGTH - 1) + 0
         if (p > shown) { shown = p; printf "\r  %3d%%", p; fflush() }
       }
       END { printf "\r  done\n" }'; then
  echo "The build failed:" >&2
  cat "$log" >&2
  exit 1
fi
rm -f "$log"
cd "$root/build/$folder"
exec ../src/vantrel "$@"
