#!/usr/bin/env bash
# The program in terminals of other sizes than 80 x 25, on the sample
# database. 80 x 24: everything as on 25 rows but the status box's bottom
# frame line, the cursor in the name field where it belongs. 120 x 40: the
# screen in the middle, the rest blank; resized to 100 x 30 it moves to the
# new middle and nothing stays at the old place.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup window_size
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT INVOICE.TXT

# The pane's cursor as "row,column", 1-based.
cursor_at() { echo "$(($(e2e_pane_flag cursor_y) + 1)),$(($(e2e_pane_flag cursor_x) + 1))"; }

# Fails unless TEXT stands on pane row ROW from column COLUMN (1-based).
expect_at() {
  local row=$1 column=$2 text=$3 line
  line=$(e2e_row "$row")
  [[ ${line:column-1:${#text}} == "$text" ]] || e2e_fail "$4: row $row is '$line'"
}

# --- 80 x 24 ----------------------------------------------------------------
e2e_resize 80 24
e2e_start_to_menu "$program"
(($(e2e_capture | wc -l) == 24)) || e2e_fail "the pane is not 24 rows"
expect_at 3 34 "V A N T R E L" "the title"
expect_at 10 29 " 1. Search by Name" "menu item 1"
expect_at 22 1 "╓" "the status box's top line"
expect_at 23 20 "Use the ↑ ↓ Cursor Keys and press ENTER or" "status row 23"
expect_at 24 1 "║" "status row 24 framed"
expect_at 24 18 "press a Highlighted Number to select a topic." "status row 24"
[[ $(e2e_capture) != *"╙"* ]] || e2e_fail "the bottom frame line is shown"
e2e_pass "80 x 24: the main menu, the status box without its last row"

e2e_send 1
e2e_wait_for "[Search by name]"
e2e_type abr
e2e_wait_for "Last name: abr"
[[ $(cursor_at) == "5,21" && $(e2e_pane_flag cursor_flag) == 1 ]] ||
  e2e_fail "80 x 24: the cursor at $(cursor_at), shown $(e2e_pane_flag cursor_flag)"
e2e_type r
e2e_send Enter
e2e_wait_for "[Rookie Selection Box]"
e2e_expect_row 7 "║ Daro Abrrell             ║↓║" "80 x 24: the first match"
e2e_expect_row 23 "Press ↑ ↓ PgUp PgDn & ENTER keys to select a Player." "80 x 24: status"
e2e_expect_row 24 "Press ESC to close Selection Box." "80 x 24: status row 24"
e2e_send Escape
e2e_wait_for "Enter Player's last name"
e2e_send Escape
e2e_wait_for "5. Exit Program"
e2e_pass "80 x 24: a name search"

# --- 120 x 40: in the middle -------------------------------------------------
e2e_resize 120 40
# 20 columns to the left and 7 rows above: (120 - 80) / 2 and (40 - 25) / 2.
e2e_wait_row 10 "V A N T R E L" "120 x 40: the title"
expect_at 10 54 "V A N T R E L" "120 x 40: the title"
expect_at 14 47 "╔═════════════════════════╗" "120 x 40: the menu's frame"
expect_at 32 21 "╙" "120 x 40: the status box's last line"
expect_at 32 100 "╜" "120 x 40: the status box's last corner"
for row in 1 7 33 40; do
  [[ -z $(e2e_row $row | tr -d ' ') ]] || e2e_fail "120 x 40: row $row is not blank: $(e2e_row $row)"
done
line=$(e2e_row 20)
[[ ${line:0:20} == "$(printf '%20s' '')" && -z ${line:100} ]] ||
  e2e_fail "120 x 40: the sides of row 20 are not blank: $line"
e2e_expect_style 1 1 "fg=-1 bg=-1 bold=0 blink=0 reverse=0 underline=0" "120 x 40: the margin"
e2e_pass "120 x 40: centred, the rest blank"

e2e_send 1
e2e_wait_for "[Search by name]"
e2e_type ab
e2e_wait_for "Last name: ab"
[[ $(cursor_at) == "12,40" ]] || e2e_fail "120 x 40: the cursor at $(cursor_at)"
e2e_pass "120 x 40: the cursor centred with the screen"

# --- resized to 100 x 30: the new middle -------------------------------------
e2e_resize 100 30
e2e_wait_row 5 "[Search by name]" "100 x 30: the search box"
expect_at 3 47 "VANTREL" "100 x 30: the header bar"
expect_at 7 15 "║ Last name: ab" "100 x 30: the search box"
[[ $(e2e_capture | grep -c "Search by name") == 1 ]] || e2e_fail "100 x 30: the box is shown twice"
[[ $(cursor_at) == "7,30" ]] || e2e_fail "100 x 30: the cursor at $(cursor_at)"
e2e_send Escape
e2e_wait_for "5. Exit Program"
expect_at 5 44 "V A N T R E L" "100 x 30: the title"
e2e_pass "resized to 100 x 30: recentred"

e2e_quit_from_menu

# --- smaller than 80 x 24: the notice, and how to leave it --------------------
# The settings to come back to, taken at the size the program ends in, once
# the shell's terminal has it.
e2e_resize 79 23
e2e_type "until [ \"\$(stty size)\" = '23 79' ]; do sleep 0.05; done; stty -a > stty-before.txt; echo ready-\$((6 * 7))"
e2e_send Enter
e2e_wait_for "ready-42"
# key, how tmux sends it, exit status
cases=("q q 0" "Esc Escape 0" "Ctrl-C C-c 130")
for c in "${cases[@]}"; do
  read -r name key want <<<"$c"
  E2E_NAME="window_size notice $name"
  e2e_start "$program"
  e2e_wait_for "Vantrel needs 80 x 24, this terminal is 79 x 23."
  e2e_wait_for "Please make the window larger, or press q to quit."
  e2e_send x  # dropped
  e2e_send "$key"
  status=$(e2e_wait_exit)
  [[ $status == "$want" ]] || e2e_fail "exit status $status, expected $want"
  e2e_expect_same_stty stty.txt "stty -a differs from before"
  e2e_expect_restored
  e2e_pass "$name at the size notice ends the program, status $status, the terminal as before"
done
