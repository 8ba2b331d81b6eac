#!/usr/bin/env bash
# 300 keys arriving at once, sent by one tmux command, are all handled: typed
# into the name field, where each letter and Backspace shows in the text, and
# as cursor keys (three bytes each) in a long selection box, where the Enter
# at the end opens the player the bar stands on. Each burst ends in a state
# that no earlier moment of it shows, and one key lost or doubled ends in
# another.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup key_burst
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT

e2e_start_to_menu "$program"
e2e_send 1
e2e_wait_for "Enter Player's last name"

# 13 letters, then z and Backspace 143 times, then n: a z lost takes the m
# away, a Backspace lost leaves a z in the field.
keys=(a b c d e f g h i j k l m)
for _ in $(seq 143); do keys+=(z BSpace); done
keys+=(n)
((${#keys[@]} == 300)) || e2e_fail "the burst has ${#keys[@]} keys"
e2e_send "${keys[@]}"
e2e_wait_for "║ Last name: abcdefghijklmn   ║"
e2e_pass "300 keys typed and erased in the name field"

# A field of 14 letters takes 14 Backspaces; then a name with a long list.
keys=()
for _ in $(seq 14); do keys+=(BSpace); done
e2e_send "${keys[@]}"
e2e_wait_for "║ Last name:                  ║"
e2e_type ros
e2e_send Enter
e2e_wait_for "[Rookie Selection Box]"
e2e_wait_for "Press ESC to close Selection Box."

# Down 40 times, then Up and Down 129 times, Down once more and Enter: the bar
# on the 42nd player; it never reaches either end of the list, so no key is
# absorbed there.
keys=()
for _ in $(seq 40); do keys+=(Down); done
for _ in $(seq 129); do keys+=(Up Down); done
keys+=(Down Enter)
((${#keys[@]} == 300)) || e2e_fail "the burst has ${#keys[@]} keys"
e2e_send "${keys[@]}"
e2e_wait_for "[Rookie Card Display Box]"
e2e_wait_for "Name: Brenven Rosvlund"
e2e_pass "300 cursor keys in the selection box"

e2e_send Escape
e2e_wait_gone "[Rookie Card Display Box]"
e2e_send Escape
e2e_wait_gone "[Rookie Selection Box]"
e2e_send Escape
e2e_wait_for "Main Menu"
e2e_quit_from_menu
e2e_pass "back to the menu and out"
