#!/usr/bin/env bash
# Both searches end to end on the sample database: a name with several
# players, a choice (by the cursor keys in both of their forms) and its
# display box; a name with one player; a year with several sets, a set short
# enough for the short list and one that scrolls; an invalid year; back to
# the menu and out.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup search
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT


# A line of a player list: a blank, the name, the card number right-aligned
# in four columns, a blank, the frame or divider.
list_line() { printf '║ %-25s%4s ║' "$1" "$2"; }

# The screens as they are drawn without a collection.
e2e_start_to_menu "$program --no-collection"

# --- search by name: several players -------------------------------------
e2e_send 1
e2e_wait_for "[Search by name]"
e2e_wait_for "Enter Player's last name (3 digits min.) and press the ENTER key."
e2e_type abrr
e2e_wait_for "Last name: abrr"
e2e_send Enter
e2e_wait_for "[Rookie Selection Box]"
e2e_expect_row 7 "║ Daro Abrrell             ║↓║" "first match with the down arrow"
e2e_expect_row 10 "║ Varon Abrrell            ║ ║" "fourth and last match"
e2e_expect_row 11 "╚══════════════════════════╩═╝" "a box of four rows"
e2e_expect_row 23 "Press ↑ ↓ PgUp PgDn & ENTER keys to select a Player." "selection status"
e2e_expect_style 7 22 "fg=16 bg=248 bold=0 blink=0 reverse=0 underline=0" "the bar on the first match"
e2e_send Down
e2e_wait_for "║ Elen Abrrell             ║↕║"
e2e_expect_style 8 22 "fg=16 bg=248 bold=0 blink=0 reverse=0 underline=0" "the bar on the second match"
# The cursor keys as a terminal sends them outside the application cursor
# mode the program asks for (Esc [ B, not Esc O B) move the bar all the same.
csi() { e2e_tmux send-keys -t main -H 1b 5b "$@"; }
csi 42
csi 42
e2e_wait_for "║ Varon Abrrell            ║↑║"
csi 48
e2e_wait_for "║ Daro Abrrell             ║↓║"
csi 46
e2e_wait_for "║ Varon Abrrell            ║↑║"
csi 41
csi 41
e2e_wait_for "║ Elen Abrrell             ║↕║"
e2e_expect_style 8 22 "fg=16 bg=248 bold=0 blink=0 reverse=0 underline=0" "the bar back on the second match"
e2e_send Enter
e2e_wait_for "[Rookie Card Display Box]"
e2e_wait_for "Name: Elen Abrrell"
e2e_expect_row 12 "║ Fleer Update...:  1986       U107 ║" "the Fleer Update card"
e2e_expect_row 11 "║ Fleer..........:                  ║" "no Fleer card"
e2e_expect_row 23 "Press any key to close Display Box." "display status"
e2e_send Escape
e2e_wait_gone "[Rookie Card Display Box]"
e2e_wait_for "Press ESC to close Selection Box."
e2e_expect_row 8 "║ Elen Abrrell             ║↕║" "the list as it was"
e2e_expect_style 8 22 "fg=16 bg=248 bold=0 blink=0 reverse=0 underline=0" "the bar kept"
e2e_send Escape
e2e_wait_gone "[Rookie Selection Box]"
e2e_wait_for "Enter Player's last name"
e2e_pass "several players, a choice, its display box, the list again"

# --- search by name: one player, a name too long for the box ---------------
e2e_type castellano
e2e_send Enter
e2e_wait_for "[Rookie Card Display Box]"
e2e_wait_for "Name: M. Castellanovarro"
e2e_expect_row 9 "║ Donruss........:  1988        482 ║" "the Donruss card"
e2e_expect_row 11 "║ Fleer..........:  1988        598 ║" "the Fleer card"
e2e_capture | grep -qF "[Rookie Selection Box]" && e2e_fail "one player has no selection box"
e2e_send Enter
e2e_wait_gone "[Rookie Card Display Box]"
e2e_wait_for "Enter Player's last name"
[[ $(e2e_row 5) == *"Last name:                  ║"* ]] || e2e_fail "the field emptied: $(e2e_row 5)"
e2e_pass "one player goes straight to the display box"

e2e_send Escape
e2e_wait_for "Main Menu"

# --- search by year --------------------------------------------------------
e2e_send 2
e2e_wait_for "[Search by Year]"
e2e_wait_for "Enter a year from 1981 to 1991 and press the ENTER key."
e2e_type 1991
e2e_send Enter
e2e_wait_for "[1991 Card Sets]"
e2e_expect_row 7 "║ Bowman             ║↓║" "the first set"
e2e_expect_row 18 "║ Upper Deck Ext.    ║ ║" "the twelfth set"
e2e_send End
e2e_wait_for "║ Upper Deck Ext.    ║↑║"
e2e_send Enter
e2e_wait_for "[Player & Card No. List Box]"
e2e_wait_for "Press any key to close List Box."
e2e_expect_row 4 "$(list_line "Alen Tarvick" 703)" "the short list's first line (by card number)"
e2e_expect_row 19 "$(list_line "Ralon Telezek" 790)" "the sixteenth line"
# The prompt rotates: wait for the turn at which it reads from its start.
e2e_wait_for "╚═══════ Press any key ═════════╝"
e2e_expect_row 20 "╚═══════" "sixteen players and the prompt on the bottom line"
e2e_send x
e2e_wait_gone "[Player & Card No. List Box]"
e2e_wait_for "Press ESC to close Card Set Box."
e2e_expect_style 18 26 "fg=16 bg=248 bold=0 blink=0 reverse=0 underline=0" "the set kept highlighted"
e2e_pass "a short list, and the set box again"

e2e_send Home
e2e_wait_for "║ Bowman             ║↓║"
for _ in 1 2 3 4 5; do e2e_send Down; done
e2e_wait_for "║ Leaf               ║↕║"
e2e_send Enter
e2e_wait_for "[Player & Card No. List Box]"
e2e_wait_for "Press ESC to close List Box."
e2e_expect_row 4 "$(list_line "Kelric Alvarville" 30)↓║" "the scrolling list's first line"
e2e_expect_row 19 "$(list_line "Yoren Warvuski" 236) ║" "sixteen rows"
e2e_send Down
e2e_wait_gone "Kelric Alvarville"
e2e_expect_row 4 "$(list_line "Nelard Ardarine" 44) ║" "one line on"
e2e_expect_row 5 "↕║" "the indicator one row down"
e2e_send Escape
e2e_wait_gone "[Player & Card No. List Box]"
e2e_wait_for "Press ESC to close Card Set Box."
e2e_send Escape
e2e_wait_gone "[1991 Card Sets]"
e2e_wait_for "Enter a year from 1981 to 1991"
e2e_pass "a scrolling list, Esc back to the year"

e2e_type 1980
e2e_send Enter
e2e_wait_for "Only Years between 1981 to 1991 are valid!"
e2e_send x
e2e_wait_gone "Only Years between"
e2e_wait_for "Enter a year from 1981 to 1991"
[[ $(e2e_row 5) == *"Enter Year:       ║"* ]] || e2e_fail "the field emptied: $(e2e_row 5)"
e2e_pass "an invalid year"

e2e_send Escape
e2e_wait_for "Main Menu"
e2e_quit_from_menu
e2e_pass "back to the menu and out"
