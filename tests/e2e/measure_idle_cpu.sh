#!/usr/bin/env bash
# What waiting for a key costs: runs vantrel_screen_demo (or the program
# given) in tmux, lets it wait SECONDS (default 10) for a key, and reports the
# CPU time it used and how often it woke up. Not a CTest test: a measurement.
#
#   VANTREL_BINARY_DIR=build tests/e2e/measure_idle_cpu.sh [seconds] [program]
source "$(dirname "$0")/lib.sh"

seconds=${1:-10}
program=${2:-$VANTREL_BINARY_DIR/tests/vantrel_screen_demo}
wait_text=${WAIT_TEXT:-}

e2e_setup idle
e2e_start "$program"
if [[ -n $wait_text ]]; then e2e_wait_for "$wait_text"; else e2e_wait_for "Glyphs:"; fi
pid=$(e2e_pid)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status"; }

ticks0=$(cpu_ticks) wake0=$(wakeups)
sleep "$seconds"
ticks1=$(cpu_ticks) wake1=$(wakeups)
hz=$(getconf CLK_TCK)
e2e_send Escape
e2e_wait_exit >/dev/null

awk -v t=$((ticks1 - ticks0)) -v hz="$hz" -v s="$seconds" -v w=$((wake1 - wake0)) 'BEGIN {
  printf "idle for %d s: %.3f s of CPU (%.3f%%), %d wake-ups\n", s, t / hz, 100 * t / hz / s, w
}'
