#!/usr/bin/env bash
# The default card database end to end: the program started in build/data, as
# scripts/run.sh starts it, finds real players' rookie cards, among them one
# card of two players, by a full name, and by a slip through the close names
# it offers; and --find from the shell says the close names of a slip.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup real_cards
e2e_copy_database data ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT


# The display box as it is drawn without a collection.
e2e_start_to_menu "$program --no-collection"

e2e_send 1
e2e_wait_for "[Search by name]"
e2e_type santiago
e2e_send Enter
e2e_wait_for "[Rookie Card Display Box]"
e2e_wait_for "Name: Benito Santiago"
e2e_expect_row 11 "║ Fleer..........:  1986        644 ║" "his Fleer card, shared with another player"
# His 1987 cards are second-year cards: his first year held that Fleer card.
e2e_expect_row 9 "║ Donruss........:                  ║" "no Donruss card of his second year"
e2e_send x
e2e_wait_gone "[Rookie Card Display Box]"
e2e_pass "one player's display box"

e2e_type canseco
e2e_send Enter
e2e_wait_for "[Rookie Selection Box]"
e2e_wait_for "Jose Canseco"
e2e_wait_for "Ozzie Canseco"
e2e_send Enter
e2e_wait_for "Name: Jose Canseco"
e2e_expect_row 11 "║ Fleer..........:  1986        649 ║" "the Fleer card of Canseco and Eric Plunk"
e2e_send x
e2e_wait_gone "[Rookie Card Display Box]"
e2e_send Escape
e2e_wait_gone "[Rookie Selection Box]"
e2e_pass "a choice of two players"

e2e_type "Griffey, Ken"
e2e_send Enter
e2e_wait_for "Name: Ken Griffey Jr."
e2e_send x
e2e_wait_gone "[Rookie Card Display Box]"
e2e_type "paul oneill"
e2e_send Enter
e2e_wait_for "Name: Paul O'Neill"
e2e_send x
e2e_wait_gone "[Rookie Card Display Box]"
e2e_pass "a full name, last name first, and one with the apostrophe left out"

e2e_type mcgwier
e2e_send Enter
e2e_wait_for "[Did you mean:]"
e2e_expect_row 7 "║ McGwire                  ║" "the close name of a swap"
e2e_wait_for "Press ESC to close Did You Mean Box."
e2e_send Enter
e2e_wait_for "Name: Mark McGwire"
e2e_expect_row 9 "║ Donruss........:  1987         46 ║" "his Donruss card"
e2e_send x
e2e_wait_gone "Name: Mark McGwire"
e2e_wait_for "[Did you mean:]"
e2e_send Escape
e2e_wait_gone "[Did you mean:]"
e2e_wait_for "Enter Player's last name"
# A click on the close name picks it too.
e2e_type grifey
e2e_send Enter
e2e_wait_for "[Did you mean:]"
e2e_send -H $(printf '\e[<0;30;7M\e[<0;30;7m' | od -An -tx1)
e2e_wait_for "Name: Ken Griffey Jr."
e2e_send x
e2e_wait_for "[Did you mean:]"
e2e_send Escape
e2e_wait_gone "[Did you mean:]"
e2e_pass "the close names of a slip, picked with Enter and with a click"

e2e_send Escape
e2e_wait_for "Main Menu"

e2e_quit_from_menu
e2e_pass "out"

# From the shell: the close names on standard error, and status 1.
status=0
err=$("$program" --data "$E2E_DIR" --find mcgwier 2>&1 >/dev/null) || status=$?
[[ $status == 1 ]] || e2e_fail "--find mcgwier: status $status"
[[ $err == 'vantrel: no player'"'"'s name matches "mcgwier"; did you mean: McGwire?' ]] ||
  e2e_fail "--find mcgwier said: $err"
e2e_pass "--find of a slip says the close names"
