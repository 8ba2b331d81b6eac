#!/usr/bin/env bash
# The program on terminal types other than tmux's own and without UTF-8: the
# Linux console and xterm with 8 colours, vt100 without colours and without
# an alternate screen, C locale; a dumb terminal is refused with its message,
# and so is a missing TERM, by name.
# Each draws the main menu with its texts and colours, opens a search window,
# and ends with `stty -a` as before, the cursor shown and nothing of its
# screen left behind, also where the terminal has no alternate screen to
# leave. SIGQUIT takes the fatal way out, with the reset bytes prepared in
# advance: they must hold no padding notation for the terminal to print.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup terminal_types
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT INVOICE.TXT

e2e_type "ulimit -c 0; stty -a > stty-before.txt; echo ready-\$((6 * 7))"
e2e_send Enter
e2e_wait_for "ready-42"

plain="blink=0 reverse=0 underline=0"
# environment | way out (quit, or a signal) | cells "ROW,COLUMN=STYLE;..."; the
# bar on item 1 (row 10), item 2 (row 11) and the shaded background (row 1).
# Without UTF-8 the line-drawing cells come between SO and SI, which the
# style reader counts as cells: only row 1 is read there.
cases=(
  "TERM=linux|quit|10,40=fg=7 bg=0 bold=0 $plain;11,40=fg=0 bg=7 bold=0 $plain;1,1=fg=7 bg=4 bold=0 $plain"
  "TERM=linux|QUIT|"
  "TERM=xterm|quit|10,40=fg=7 bg=0 bold=0 $plain;11,40=fg=0 bg=7 bold=0 $plain;1,1=fg=7 bg=4 bold=0 $plain"
  "TERM=vt100|quit|10,40=fg=-1 bg=-1 bold=0 $plain;11,40=fg=-1 bg=-1 bold=0 blink=0 reverse=1 underline=0"
  "TERM=vt100|QUIT|"
  "LANG=C LC_ALL=C|quit|1,1=fg=248 bg=19 bold=0 $plain"
)
for c in "${cases[@]}"; do
  IFS='|' read -r environment way cells <<<"$c"
  E2E_NAME="terminal_types $environment $way"
  e2e_send "clear" Enter
  e2e_start_to_menu "env $environment $program"
  # The last row drawn: the rows above it have reached the pane too.
  e2e_wait_for "press a Highlighted Number to select a topic."
  e2e_expect_row 8 "Main Menu" "menu title"
  e2e_expect_row 10 " 1. Search by Name      " "item 1"
  e2e_expect_row 14 " 5. Exit Program        " "item 5"
  e2e_expect_row 23 "Cursor Keys and press ENTER or" "status row"
  IFS=';' read -ra checks <<<"$cells"
  for check in "${checks[@]}"; do
    cell=${check%%=*}
    e2e_expect_style "${cell%,*}" "${cell#*,}" "${check#*=}" "cell $cell"
  done
  if [[ $way == quit ]]; then
    e2e_send 1
    e2e_wait_for "Enter Player's last name"
    e2e_expect_row 5 "Last name:" "the name field"
    e2e_send Escape
    e2e_wait_for "Main Menu"
    e2e_send 5
    e2e_wait_for "Quit Program and Exit to DOS?"
    e2e_send y
    want=0
  else
    kill -"$way" "$(e2e_pid)"
    want=131
  fi
  status=$(e2e_wait_exit)
  [[ $status == "$want" ]] || e2e_fail "exit status $status, expected $want"
  e2e_expect_same_stty stty.txt "stty -a differs from before"
  e2e_expect_restored
  screen=$(e2e_capture)
  [[ $screen != *"Main Menu"* && $screen != *"Quit Program"* && $screen != *"[Information]"* ]] ||
    e2e_fail "the program's screen is left behind"
  [[ $screen != *'$<'* && $screen != *"<2>"* ]] || e2e_fail "padding notation reached the terminal"
  e2e_pass "drawn, ended with status $status, the terminal as before"
done

E2E_NAME="terminal_types TERM=dumb"
e2e_send "clear" Enter
e2e_start "env TERM=dumb $program"
status=$(e2e_wait_exit)
[[ $status == 1 ]] || e2e_fail "exit status $status, expected 1"
e2e_wait_for 'vantrel: the terminal type "dumb" cannot place the cursor'
e2e_expect_same_stty stty.txt "stty -a differs from before"
e2e_expect_restored
e2e_pass "refused with its message, the terminal as before"

E2E_NAME="terminal_types TERM unset"
e2e_send "clear" Enter
e2e_start "env -u TERM $program"
status=$(e2e_wait_exit)
[[ $status == 1 ]] || e2e_fail "exit status $status, expected 1"
e2e_wait_for 'vantrel: the terminal type is unknown: TERM is not set'
e2e_expect_same_stty stty.txt "stty -a differs from before"
e2e_expect_restored
e2e_pass "refused, naming the variable, the terminal as before"
