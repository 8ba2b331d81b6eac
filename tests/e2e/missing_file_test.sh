#!/usr/bin/env bash
# A missing CARDMFG.DAT: the file-error box names it, and after a key the
# program ends with status 1, the terminal as it was and one line on stderr.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup missing_file
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT

e2e_start "$program"
e2e_wait_for "[ File Error! ]"
[[ $(e2e_row 10) == *"CARDMFG.DAT file. This file should be located"* ]] || e2e_fail "names the file"
[[ $(e2e_row 13) == *"Press any key to Exit to DOS"* ]] || e2e_fail "last line"
[[ $(e2e_capture) != *"V A N T R E L"* ]] || e2e_fail "the title was drawn before the files were checked"
e2e_expect_style 9 30 "fg=231 bg=124 bold=0 blink=0 reverse=0 underline=0" "bright white on red"
e2e_pass "file-error box names CARDMFG.DAT"

e2e_send q
e2e_expect_exit 1
[[ $(e2e_capture) == *"vantrel: cannot use the card database in "*": CARDMFG.DAT is missing"* ]] ||
  e2e_fail "the refusal is said on stderr"
e2e_pass "a key ends the program with status 1 and says why on stderr"

# No database folder at all: the box names the folder and why, the same line
# goes to stderr, status 1.
e2e_send "clear" Enter
e2e_start "$program --data $E2E_DIR/nowhere"
e2e_wait_for "[ File Error! ]"
e2e_wait_for "This program cannot use the database folder"
e2e_wait_for "It does not exist."
e2e_send q
e2e_expect_exit 1
# -J joins the line the pane wrapped.
[[ $(e2e_tmux capture-pane -p -J -t main) == *"vantrel: cannot use the database folder $E2E_DIR/nowhere: It does not exist."* ]] ||
  e2e_fail "the missing folder is said on stderr"
e2e_pass "a missing database folder: the box, one line on stderr, status 1"
