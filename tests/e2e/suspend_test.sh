#!/usr/bin/env bash
# Suspending from an interactive shell with job control: Ctrl-Z, and SIGTSTP
# sent from outside, give the shell its terminal back as it was before the
# program started (the same `stty -a`, the main screen, the cursor shown, the
# cursor keys in normal mode); `fg` brings the program back with the whole
# screen drawn again, mouse reporting off while stopped and on again after.
# A SIGSTOP from outside leaves the terminal to the shell
# as it is, and `fg` redraws and reads keys again too. After quitting,
# `stty -a` is still what it was at the start.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup suspend
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT INVOICE.TXT

# bash in place of sh, for its job control; the prompt reads "bash> ", and no
# history is saved into the folder while it is removed.
e2e_type "exec env PS1='\\s> ' HISTFILE= bash --norc --noprofile -i"
e2e_send Enter
e2e_wait_for 'bash>'

# Runs COMMAND in the shell and waits until it is done.
step=0
shell_run() {
  step=$((step + 1))
  e2e_type "$1; echo done-$step-\$((6 * 7))"
  e2e_send Enter
  e2e_wait_for "done-$step-42"
}

shell_run "stty -a > stty-before.txt"

e2e_start "$program"
e2e_wait_for "any key"
e2e_send x
e2e_wait_for "1. Search by Name"

# The shell is back, its terminal as before the program.
expect_shell_terminal() {
  e2e_wait_for "Stopped"
  shell_run "stty -a > stty-stopped.txt"
  e2e_expect_same_stty stty-stopped.txt "$1: stty -a differs from before the program"
  [[ $(e2e_pane_flag alternate_on) == 0 ]] || e2e_fail "$1: still on the alternate screen"
  [[ $(e2e_pane_flag cursor_flag) == 1 ]] || e2e_fail "$1: cursor still hidden"
  [[ $(e2e_pane_flag keypad_cursor_flag) == 0 ]] || e2e_fail "$1: cursor keys left in application mode"
  [[ $(e2e_pane_flag mouse_any_flag) == 0 ]] || e2e_fail "$1: mouse reporting left on"
}

# `fg`, and the main menu is drawn whole again. The shell's screen is cleared
# first, so that what a later stop shows is new.
expect_redrawn() {
  e2e_type "clear; fg"
  e2e_send Enter
  e2e_wait_for "1. Search by Name"
  e2e_wait_gone "Stopped"
  [[ $(e2e_row 1) == "$(printf '░%.0s' {1..80})" ]] || e2e_fail "$1: row 1 not redrawn: $(e2e_row 1)"
  [[ $(e2e_row 3) == *"V A N T R E L"* ]] || e2e_fail "$1: title box not redrawn"
  [[ $(e2e_row 14) == *"5. Exit Program"* ]] || e2e_fail "$1: menu item 5 not redrawn"
  [[ $(e2e_row 23) == *"Use the ↑ ↓ Cursor Keys and press ENTER or"* ]] || e2e_fail "$1: status row not redrawn"
  [[ $(e2e_pane_flag alternate_on) == 1 ]] || e2e_fail "$1: not on the alternate screen again"
  [[ $(e2e_pane_flag cursor_flag) == 0 ]] || e2e_fail "$1: cursor shown over the menu"
  [[ $(e2e_pane_flag mouse_any_flag) == 1 && $(e2e_pane_flag mouse_sgr_flag) == 1 ]] ||
    e2e_fail "$1: mouse reporting not on again"
}

e2e_send C-z
expect_shell_terminal "Ctrl-Z"
expect_redrawn "fg after Ctrl-Z"
e2e_pass "Ctrl-Z gives the shell its terminal as it was; fg redraws"

kill -TSTP "$(e2e_pid)"
expect_shell_terminal "SIGTSTP"
expect_redrawn "fg after SIGTSTP"
e2e_pass "SIGTSTP from outside suspends the same way"

# SIGSTOP cannot be caught: the shell prints over the program's screen.
kill -STOP -- "-$(ps -o pgid= -p "$(e2e_pid)" | tr -d ' ')"
e2e_wait_for "Stopped"
expect_redrawn "fg after SIGSTOP"
# Keys are read one by one again, not as lines.
e2e_send 2
e2e_wait_for "[Search by Year]"
e2e_send Escape
e2e_wait_for "1. Search by Name"
e2e_pass "SIGSTOP, then fg: redrawn, and keys act at once"

e2e_send 5
e2e_wait_for "Quit Program and Exit to DOS?"
e2e_send Y
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "exit status $status"
e2e_expect_same_stty stty.txt "stty -a after quitting differs from before"
e2e_expect_restored
[[ $(e2e_pane_flag mouse_any_flag) == 0 ]] || e2e_fail "mouse reporting left on after quitting"
e2e_pass "quit: the terminal as before the program"
