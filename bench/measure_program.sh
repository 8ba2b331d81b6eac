#!/usr/bin/env bash
# The program itself in a real terminal (tmux), on a database filled to the
# tables' capacities: the CPU it uses while the title screen's prompt rotates
# and while the main menu waits for a key, and its peak resident memory after
# a name search and a year search of 200 players each. Then, when dialog is
# installed, the cells one Down changes in `dialog --menu` of the heights
# terminal_bytes compares with. Prints tab-separated rows (what, figure, how)
# for scripts/bench.sh.
#
#   VANTREL_BINARY_DIR=build bench/measure_program.sh DATABASE_DIR [SECONDS]
source "$(dirname "$0")/../tests/e2e/lib.sh"

database=$1
seconds=${2:-5}
program=$VANTREL_BINARY_DIR/src/vantrel

e2e_setup bench
cp "$database"/* "$E2E_DIR/"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status"; }
# CPU over `seconds` of waiting, as a row.
cpu_row() {
  local what=$1 ticks0 wake0 ticks1 wake1
  ticks0=$(cpu_ticks) wake0=$(wakeups)
  sleep "$seconds"
  ticks1=$(cpu_ticks) wake1=$(wakeups)
  awk -v what="$what" -v t=$((ticks1 - ticks0)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    -v w=$((wake1 - wake0)) 'BEGIN {
    printf "%s\t%.2f%% of a CPU\t%.2f s of CPU in %d s, %.0f wake-ups a second\n",
      what, 100 * t / hz / s, t / hz, s, w / s
  }'
}

e2e_start "$program"
e2e_wait_for "Version 1.0"
e2e_wait_gone "Loading data files"
pid=$(e2e_pid)
cpu_row "CPU, title screen: the prompt rotates"
e2e_send x
e2e_wait_for "Main Menu"
cpu_row "CPU, main menu: waiting for a key"

e2e_send 1
e2e_wait_for "[Search by name]"
e2e_type cap
e2e_send Enter
e2e_wait_for "[Rookie Selection Box]"
e2e_send Escape
e2e_wait_for "Enter Player's last name"
e2e_send Escape
e2e_wait_for "Main Menu"
e2e_send 2
e2e_wait_for "[Search by Year]"
e2e_type 1988
e2e_send Enter
e2e_wait_for "[1988 Card Sets]"
# Topps, the ninth set, holds the 200; the collection is on from the first
# run, so the list's title counts what is owned.
e2e_send Down Down Down Down Down Down Down Down Enter
e2e_wait_for "[Player List: 0 of 200 owned]"
e2e_send Escape
e2e_wait_for "Press ESC to close Card Set Box."
e2e_send Escape
e2e_wait_for "Enter a year"
e2e_send Escape
e2e_wait_for "Main Menu"
peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
printf 'peak resident memory\t%d KiB\tafter a name search and a year search of 200 players\n' "$peak"
e2e_quit_from_menu

# The cells Down changes in dialog's menu of `rows` rows, the same menu as
# terminal_bytes runs.
dialog_cells() {
  local rows=$1 i items=() end
  for ((i = 1; i <= rows + 5; ++i)); do items+=("$i" "'Item number $i'"); done
  e2e_start "dialog --menu 'Choose one' $((rows + 7)) 40 $rows ${items[*]}"
  e2e_wait_for "Item number $rows"
  e2e_capture_colours >"$E2E_DIR/before.txt"
  e2e_send Down
  end=$(($(date +%s%N) + E2E_TIMEOUT * 1000000000))
  until ! e2e_capture_colours | cmp -s - "$E2E_DIR/before.txt"; do
    (($(date +%s%N) < end)) || e2e_fail "dialog did not answer Down"
    sleep 0.05
  done
  e2e_capture_colours >"$E2E_DIR/after.txt"
  e2e_send Escape
  e2e_wait_exit >/dev/null
  printf 'dialog --menu, %d rows, Down: the bar moves one row\t%d changed cells\tits pane in tmux before and after\n' \
    "$rows" "$(LC_ALL=C awk -f "$(dirname "$0")/screen_cells.awk" "$E2E_DIR/before.txt" "$E2E_DIR/after.txt")"
}

if command -v dialog >/dev/null; then
  dialog_cells 5
  dialog_cells 13
else
  printf 'dialog --menu, Down\tnot measured\tdialog not installed\n'
fi
