#!/usr/bin/env bash
# Builds Vantrel with warnings as errors and runs every test; checks the
# format and runs clang-tidy; then builds and tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
# Last, each fuzz target runs for a while when clang++ with libFuzzer is
# installed.
#
#   build-test/      Release, benchmarks built too
#   build-sanitize/  Debug, sanitizers
#   build-fuzz/      clang++, the fuzz targets
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)

"$root/scripts/deps.sh" test

run() {  # build dir, then cmake options
  local dir=$root/$1
  shift
  echo "== $(basename "$dir"): $*"
  cmake -S "$root" -B "$dir" -DVANTREL_WERROR=ON "$@" --log-level=WARNING
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

# The C++ sources, or of one part of the tree (src, tools, ...).
sources() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -- "${@/%//*.cpp}" "${@/%//*.h}"
  else
    (cd "$root" && find "$@" -name '*.cpp' -o -name '*.h')
  fi
}

# Every source in the project's clang-format style, and no finding of the
# checks in .clang-tidy on the product, rookdb and the test doubles.
lint() {
  echo "== format and lint"
  (cd "$root" && sources src tools testing tests bench fuzz | xargs clang-format --dry-run -Werror)
  (cd "$root" && sources src tools testing | grep '\.cpp$' |
    xargs -P "$jobs" -n 4 clang-tidy -p "$root/build-test" --quiet \
      --extra-arg=-Wno-unknown-warning-option 2> >(grep -v 'warnings\? generated' >&2))
}

run build-test -DCMAKE_BUILD_TYPE=Release
lint
run build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF
# All targets at once, one per core: about 20 s of wall time and the build.
"$root/scripts/fuzz.sh" --if-available all 20
echo "All tests passed, with and without sanitizers."
