#!/usr/bin/env bash
# The default card database end to end: the program started in build/data, as
# scripts/run.sh starts it, finds real players' rookie cards, among them one
# card of two players.
source "$(dirname "$0")/lib.sh"

program="$VANTREL_BINARY_DIR/src/vantrel"
[[ -x $program ]] || { echo "missing the vantrel program in $VANTREL_BINARY_DIR" >&2; exit 1; }

e2e_setup real_cards
for f in ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT; do
  [[ -f $VANTREL_BINARY_DIR/data/$f ]] || e2e_fail "the card database has no $f (build the card_db target)"
  cp "$VANTREL_BINARY_DIR/data/$f" "$E2E_DIR/"
done

expect_row() {
  local row=$1 text=$2 what=$3 line
  line=$(e2e_row "$row")
  [[ $line == *"$text"* ]] || e2e_fail "$what: row $row is '$line'"
}

e2e_start "$program"
e2e_wait_for "Version 1.0"
e2e_wait_gone "Loading data files"
e2e_send x
e2e_wait_for "Main Menu"

e2e_send 1
e2e_wait_for "[Search by name]"
e2e_type santiago
e2e_send Enter
e2e_wait_for "[Rookie Card Display Box]"
e2e_wait_for "Name: Benito Santiago"
expect_row 11 "║ Fleer..........:  1986        644 ║" "his Fleer card, shared with another player"
expect_row 9 "║ Donruss........:  1987         31 ║" "his Donruss card"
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
expect_row 11 "║ Fleer..........:  1986        649 ║" "the Fleer card of Canseco and Eric Plunk"
e2e_send x
e2e_wait_gone "[Rookie Card Display Box]"
e2e_send Escape
e2e_wait_gone "[Rookie Selection Box]"
e2e_send Escape
e2e_wait_for "Main Menu"
e2e_pass "a choice of two players"

e2e_send 5
e2e_wait_for "Quit Program and Exit to DOS?"
e2e_send Y
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "exit status $status"
e2e_expect_restored
e2e_pass "out"
