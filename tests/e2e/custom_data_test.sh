#!/usr/bin/env bash
# A database built into a folder of its own (rookdb build LIST DIR, then
# vantrel --data DIR) has no HELP.TXT beside it: the installed program shows
# the help text installed with it.
source "$(dirname "$0")/lib.sh"

e2e_setup custom_data

cmake --install "$VANTREL_BINARY_DIR" --prefix "$E2E_DIR/prefix" >/dev/null ||
  e2e_fail "cannot install into a prefix"
program="$E2E_DIR/prefix/bin/vantrel"
"$E2E_DIR/prefix/bin/rookdb" build "$VANTREL_SOURCE_DIR/data/sample.csv" "$E2E_DIR/mine" >/dev/null ||
  e2e_fail "rookdb build"
[[ ! -e $E2E_DIR/mine/HELP.TXT ]] || e2e_fail "the built folder holds a HELP.TXT"

e2e_start_to_menu "$program --data $E2E_DIR/mine"
e2e_send F1
e2e_wait_for "[ Help and Information ]"
e2e_wait_for "VANTREL  -  Rookie Card Finder"
e2e_pass "the installed help text opens for a database without one"
e2e_send q
e2e_wait_for "Main Menu"
e2e_quit_from_menu
