#!/usr/bin/env bash
# The help window end to end: from the main menu, page and scroll HELP.TXT,
# leave with Esc and find the menu again. The HELP.TXT here is a fixture with
# numbered lines and control bytes, so every step can be read off the pane.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup help

e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT

# 40 lines in CR LF; line 3 holds ESC, BEL and a CSI sequence that must show
# as glyphs, never act on the terminal.
{
  for i in $(seq -w 1 40); do
    if [[ $i == 03 ]]; then
      printf 'Help line 03 \033[2J\a\033]0;x\a end\r\n'
    else
      printf 'Help line %s\r\n' "$i"
    fi
  done
} >"$E2E_DIR/HELP.TXT"

e2e_start_to_menu "$program"
e2e_send 3
e2e_wait_for "[ Help and Information ]"
e2e_wait_for "Help line 01"
[[ $(e2e_row 1) == *VANTREL* ]] || e2e_fail "header bar"
[[ $(e2e_row 24) == *"Press ESC to close Window."* ]] || e2e_fail "status line"
[[ $(e2e_row 6) == *"║Help line 01"*"║↓║"* ]] || e2e_fail "first line with the down arrow"
[[ $(e2e_row 8) == *"Help line 03 ←[2J•←]0;x• end"* ]] || e2e_fail "control bytes as glyphs: $(e2e_row 8)"
[[ $(e2e_row 17) == *"Help line 12"* ]] || e2e_fail "twelve rows"
e2e_expect_style 6 7 "fg=16 bg=248 bold=0 blink=0 reverse=0 underline=0" "black on light grey"
e2e_pass "help window opens from the menu"

e2e_send NPage
e2e_wait_for "║Help line 13"
[[ $(e2e_row 17) == *"Help line 24"* ]] || e2e_fail "PgDn: last row"
e2e_send Down
e2e_wait_for "║Help line 14"
[[ $(e2e_row 17) == *"Help line 25"* ]] || e2e_fail "Down: last row"
e2e_send End
e2e_wait_for "║Help line 29"
[[ $(e2e_row 17) == *"Help line 40"*"║↑║"* ]] || e2e_fail "End: up arrow on the last row"
e2e_pass "PgDn, Down and End scroll the text"

e2e_send Escape
e2e_wait_gone "[ Help and Information ]"
e2e_wait_for "Main Menu"
e2e_pass "Esc closes the window and the menu comes back"

e2e_send 5
e2e_wait_for "Yes or No?"
e2e_send y
[[ $(e2e_wait_exit) == 0 ]] || e2e_fail "exit status $(cat "$E2E_DIR/exit.txt")"
e2e_expect_restored
e2e_pass "quit from the menu"
