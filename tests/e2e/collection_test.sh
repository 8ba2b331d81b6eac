#!/usr/bin/env bash
# The collection on the real terminal from a first run (a home folder with
# no collection yet): Ken Griffey Jr.'s Upper Deck card marked owned in the
# display box of the real cards, which makes the file at the default place
# and says where; a second copy counted with +; the summary a key away at
# the menu; the program quit, the row found in the file, and the copies
# there again at the next start and in a look-up from the shell.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup collection
e2e_copy_database data ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT
collection=$E2E_DIR/.local/share/vantrel/collection.csv
[[ ! -e $collection ]] || e2e_fail "the home folder is not fresh"

open_griffey() {
  e2e_send 1
  e2e_wait_for "[Search by name]"
  e2e_type "griffey jr"
  e2e_send Enter
  e2e_wait_for "Name: Ken Griffey Jr."
}

leave_box_to_menu() {
  e2e_send Escape
  e2e_wait_gone "[Rookie Card Display Box]"
  e2e_send Escape
  e2e_wait_for "Main Menu"
}

e2e_start_to_menu "$program"
e2e_wait_for "C. Collection Summary"
open_griffey
e2e_wait_for "SPACE or INS to mark it owned,"
e2e_expect_row 18 "║ Upper Deck.....:  1989         1  ║" "his Upper Deck card, not yet owned"
# The bar starts on his first card (Bowman); Upper Deck is his last.
for _ in 1 2 3 4 5 6 7 8; do e2e_send Down; done
e2e_send Space
e2e_wait_row 18 "║ Upper Deck.....:  1989         1 √║" "the check mark"
e2e_expect_row 20 "╚═ 1 of 6 ═" "the count on the bottom frame"
e2e_expect_style 18 40 "fg=16 bg=248 bold=0 blink=0 reverse=0 underline=0" "the bar on the marked row"
e2e_expect_row 23 "Marked. Your collection is kept in this file:" "the first mark says where"
e2e_expect_row 24 "~/.local/share/vantrel/collection.csv" "the default place"
grep -qxF "Griffey Jr.,Ken,Upper Deck,1989,1" "$collection" ||
  e2e_fail "the row is not in the file at once: $(cat "$collection" 2>&1)"
e2e_pass "the first mark made the default file and said where"

e2e_send +
e2e_wait_row 18 "║ Upper Deck.....:  1989         1 2║" "two copies"
e2e_expect_row 23 "SPACE or INS to mark it owned," "the key hints are back after the notice"
leave_box_to_menu
e2e_send c
e2e_wait_for "[Collection: 1 of"
e2e_send Escape
e2e_wait_for "Main Menu"
e2e_quit_from_menu
e2e_pass "counted a copy, saw the summary and quit"

[[ $(cat "$collection") == $'last_name,first_name,set,year,card,copies\nGriffey Jr.,Ken,Upper Deck,1989,1,2' ]] ||
  e2e_fail "the collection file holds: $(cat "$collection")"
e2e_pass "the row and its copies are in the file"

e2e_start_to_menu "$program"
open_griffey
e2e_expect_row 18 "║ Upper Deck.....:  1989         1 2║" "the copies at the next start"
leave_box_to_menu
e2e_quit_from_menu

owned=$(cd "$E2E_DIR" && HOME=$E2E_DIR XDG_DATA_HOME= "$program" --list 1989 "Upper Deck" --owned)
[[ $owned == "Upper Deck      1989     1 x2  Ken Griffey Jr." ]] || e2e_fail "--owned printed: $owned"
e2e_pass "the copies at the next start and in a look-up"
