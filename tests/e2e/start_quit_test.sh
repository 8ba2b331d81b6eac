#!/usr/bin/env bash
# Start to quit on the sample database: the title screen and its loading bar,
# a key, the main menu, 5, Y, and back at the shell with the terminal as it
# was and exit status 0.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup start_quit
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT INVOICE.TXT

# Everything the program sends to the terminal, to find the loading steps in:
# they pass too quickly to be caught on the pane.
e2e_tmux pipe-pane -t main -o "cat >> '$E2E_DIR/output.log'"
e2e_start "$program"
e2e_wait_for "V A N T R E L"
e2e_wait_for "Version 1.0"
[[ $(e2e_row 8) == *"1981 to 1991"* ]] || e2e_fail "years under the title"
# The sample database fills the bar: the loading window is gone again and the
# prompt turns on row 16.
e2e_wait_gone "Loading data files"
e2e_wait_for "any key"
[[ $(e2e_row 16) == *"any key"* ]] || e2e_fail "prompt on row 16"
grep -qF "Loading data files, please wait." "$E2E_DIR/output.log" || e2e_fail "no loading window in the output"
# The sample database fills the bar: each of its 27 or more steps reaches
# the terminal as one red cell (red on red, a blank), the last ones with 100%.
steps=$(grep -aoF $'\e[38;5;124m\e[48;5;124m ' "$E2E_DIR/output.log" | wc -l)
((steps >= 27)) || e2e_fail "only $steps loading steps reached the terminal"
grep -qF "100" "$E2E_DIR/output.log" || e2e_fail "the bar never reached 100%"
e2e_expect_style 16 40 "fg=231 bg=124 bold=0 blink=0 reverse=0 underline=0" "prompt bright white on red"
e2e_pass "title screen and prompt"

e2e_send x
e2e_wait_for "Main Menu"
e2e_wait_for "[Information]"
[[ $(e2e_row 10) == *"1. Search by Name"* ]] || e2e_fail "menu item 1"
[[ $(e2e_row 14) == *"5. Exit Program"* ]] || e2e_fail "menu item 5"
[[ $(e2e_row 23) == *"Use the ↑ ↓ Cursor Keys and press ENTER or"* ]] || e2e_fail "status row 23"
e2e_pass "main menu"

# Esc means No in the quit question; q, F10 and Esc open it from the menu,
# and F1 opens help, which q closes.
e2e_send 5
e2e_wait_for "Quit Program and Exit to DOS?"
e2e_send Escape
e2e_wait_gone "Quit Program and Exit to DOS?"
e2e_wait_for "Main Menu"
for key in q F10 Escape; do
  e2e_send "$key"
  e2e_wait_for "Quit Program and Exit to DOS?"
  e2e_send n
  e2e_wait_gone "Quit Program and Exit to DOS?"
  e2e_wait_for "Main Menu"
done
e2e_send F1
e2e_wait_for "[ Help and Information ]"
e2e_send q
e2e_wait_gone "[ Help and Information ]"
e2e_wait_for "Main Menu"
e2e_pass "Esc, q and F10 open the quit question, Esc there is No, F1 is help"
e2e_quit_from_menu
e2e_wait_for '$'
e2e_pass "quit with Y, status 0, terminal restored"
