#!/usr/bin/env bash
# A computer with no printer at all (no spooler to ask, no printer device):
# the printer box says there is none, rather than to turn one on.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1
compgen -G "/dev/lp*" >/dev/null || compgen -G "/dev/usb/lp*" >/dev/null &&
  { echo "SKIP: this machine has a printer device"; exit 77; }

e2e_setup no_printer
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT INVOICE.TXT

e2e_start_to_menu "env CUPS_SERVER=$E2E_DIR/no-cups.sock $program"
e2e_send 4
e2e_wait_for "Turn Printer On"
e2e_send Enter
e2e_wait_for "No printer found"
[[ $(e2e_row 11) == *"Set one up first"* ]] || e2e_fail "the second line: $(e2e_row 11)"
[[ $(e2e_capture) != *"Printer Not Ready!"* ]] || e2e_fail "says not ready"
e2e_pass "no printer at all is said so"
e2e_send Escape
e2e_wait_for "Main Menu"
e2e_quit_from_menu
