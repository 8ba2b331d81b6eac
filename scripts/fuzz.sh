#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang++ (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them.
#
#   scripts/fuzz.sh TARGET SECONDS   one target (database, import, keys, ...)
#   scripts/fuzz.sh all SECONDS      every target at once, one per core
#   scripts/fuzz.sh --if-available all SECONDS
#                                    the same, but only a note and success
#                                    when clang++ with libFuzzer is missing
#
# The committed seeds in fuzz/corpus/TARGET are only read; what a run finds
# goes to build-fuzz/corpus/TARGET, kept for the next run. A crash, leak or
# hang fails the run and names its reproducer, which the target replays:
#   build-fuzz/fuzz/fuzz_TARGET REPRODUCER
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VANTREL_FUZZ_BUILD:-$root/build-fuzz}
jobs=$(nproc 2>/dev/null || echo 4)

if_available=false
if [[ ${1:-} == --if-available ]]; then
  if_available=true
  shift
fi
if (($# != 2)) || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [--if-available] TARGET|all SECONDS" >&2
  exit 2
fi
which=$1
seconds=$2

# The targets' scratch files: in memory on /dev/shm unless TMPDIR says else.
base=${TMPDIR:-/dev/shm}
[[ -d $base && -w $base ]] || base=/tmp
scratch=$(mktemp -d "$base/vantrel-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# clang++ that links a fuzzer with both sanitizers.
have_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 || return 1
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer,address,undefined -o "$scratch/probe" - >/dev/null 2>&1
}
if ! have_libfuzzer; then
  echo "fuzz: clang++ with libFuzzer (Debian: clang, libclang-rt-14-dev) is not installed;" \
    "the fuzz targets were NOT run." >&2
  $if_available && exit 0
  exit 1
fi

every=()
for src in "$root"/fuzz/*_fuzzer.cpp; do every+=("$(basename "$src" _fuzzer.cpp)"); done
targets=()
for name in "${every[@]}"; do
  [[ $which == all || $which == "$name" ]] && targets+=("$name")
done
if ((${#targets[@]} == 0)); then
  echo "fuzz: no target $which; there are: ${every[*]}" >&2
  exit 2
fi

echo "== build-fuzz: clang++, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_FUZZ=ON -DVANTREL_WERROR=ON -DBUILD_TESTING=OFF -DVANTREL_BENCH=OFF \
  --log-level=WARNING
if [[ $which == all ]]; then
  cmake --build "$build" -j"$jobs" --target fuzzers
else
  cmake --build "$build" -j"$jobs" --target "fuzz_$which"
fi

# Inputs up to 256 KB, so that deep nesting is within reach; a run of one
# input over 10 s is a hang.
run_one() {
  local name=$1 corpus=$build/corpus/$1
  local dict=()
  [[ -f $root/fuzz/$name.dict ]] && dict=(-dict="$root/fuzz/$name.dict")
  mkdir -p "$corpus" "$build/crashes"
  # The loaders that read files write them into a folder of their own here.
  TMPDIR=$scratch "$build/fuzz/fuzz_$name" -max_len=262144 -timeout=10 -rss_limit_mb=2048 \
    -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
    "${dict[@]}" "$corpus" "$root/fuzz/corpus/$name" >"$build/logs/$name.log" 2>&1
}

mkdir -p "$build/logs"
echo "== fuzzing ${targets[*]} for ${seconds} s each, up to $jobs at once"
pids=()
for name in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_one "$name" &
  pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  log=$build/logs/$name.log
  status=0
  wait "${pids[$i]}" || status=$?
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  printf '%-14s %10s runs %8s/s  %s\n' "$name" "$(stat number_of_executed_units)" \
    "$(stat average_exec_per_sec)" "${cov:-cov: ?}"
  if ((status != 0)); then
    failed+=("$name")
    echo "-- fuzz_$name failed (exit $status); the end of $log:" >&2
    tail -n 40 "$log" >&2
    sed -n 's/.*Test unit written to \(.*\)/reproducer: \1/p' "$log" >&2
  fi
done

if ((${#failed[@]} > 0)); then
  echo "fuzz: ${failed[*]} failed; replay a reproducer with $build/fuzz/fuzz_TARGET FILE" >&2
  exit 1
fi
echo "fuzz: no crash in ${targets[*]}"
