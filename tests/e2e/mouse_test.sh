#!/usr/bin/env bash
# The mouse in a real terminal (tmux declares one): SGR reports sent into the
# pane. A click on menu item 3 opens help, the wheel scrolls it, a right
# click closes it; a click on a row of the selection box shows that player; a
# click waits no "press any key"; a click on the quit box's <Y> leaves. Mouse
# reporting is on while the program runs and off after a quit and after
# SIGTERM (Ctrl-Z: suspend_test.sh). In a larger terminal a click lands on
# the cell of the centred screen under it. --no-mouse never asks for reports
# and takes none.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup mouse
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT INVOICE.TXT

# Sends an SGR mouse report: BUTTON (0 left, 2 right, 64 and 65 the wheel)
# at pane COLUMN and ROW (1-based), pressed (M) or let go (m).
report() { printf '\e[<%s;%s;%s%s' "$1" "$2" "$3" "$4"; }
send_bytes() { e2e_send -H $(printf '%s' "$1" | od -An -tx1); }
click() { send_bytes "$(report 0 "$2" "$1" M)$(report 0 "$2" "$1" m)"; }
right_click() { send_bytes "$(report 2 "$2" "$1" M)$(report 2 "$2" "$1" m)"; }
wheel_down() { send_bytes "$(report 65 "$2" "$1" M)"; }
wheel_up() { send_bytes "$(report 64 "$2" "$1" M)"; }

# Whether the pane has asked for mouse reports (any mode), and in SGR form.
mouse_modes() { echo "$(e2e_pane_flag mouse_any_flag) $(e2e_pane_flag mouse_sgr_flag)"; }
expect_mouse() {
  [[ $(mouse_modes) == "$1" ]] || e2e_fail "$2: mouse modes $(mouse_modes), expected $1"
}

# --- the menu, help, the wheel, a right click ---------------------------------
# The display box as it is drawn without a collection.
e2e_start_to_menu "$program --no-collection"
expect_mouse "1 1" "at the menu"
click 12 35  # " 3. Help"
e2e_wait_for "[ Help and Information ]"
e2e_expect_row 6 "VANTREL  -  Rookie Card Finder" "help's first line"
wheel_down 10 40
wheel_down 10 40
wheel_down 1 1
e2e_wait_row 6 "Vantrel looks up the rookie cards" "three turns of the wheel: line 4 on top"
wheel_up 10 40
e2e_wait_row 7 "Vantrel looks up the rookie cards" "the wheel back: line 3 on top"
right_click 10 40
e2e_wait_gone "[ Help and Information ]"
e2e_wait_for "5. Exit Program"
e2e_pass "a click opens help, the wheel scrolls it, a right click closes it"

# --- a row of the selection box -----------------------------------------------
e2e_send 1
e2e_wait_for "[Search by name]"
e2e_type abr
e2e_send Enter
e2e_wait_for "[Rookie Selection Box]"
e2e_expect_row 10 "║ Delen Abreine" "the fourth match"
click 10 30
e2e_wait_for "Name: Delen Abreine"
e2e_expect_row 17 "Topps Traded...:  1985       104T" "Delen Abreine's cards"
# The display box waits for a key: a click or the wheel does not close it.
click 10 30
wheel_down 10 30
right_click 10 30
e2e_send x
e2e_wait_gone "Name: Delen Abreine"
e2e_wait_for "[Rookie Selection Box]"
e2e_send Escape
e2e_wait_for "Enter Player's last name"
# A right click is Esc at the name field too.
right_click 5 20
e2e_wait_for "5. Exit Program"
e2e_pass "a click on a selection-box row shows that player; any key means a key"

# --- the quit box's <Y> ---------------------------------------------------------
e2e_send 5
e2e_wait_for "Quit Program and Exit to DOS?"
click 15 45  # beside <N>: nothing
click 15 37
e2e_expect_exit 0
expect_mouse "0 0" "after the quit"
e2e_pass "a click on <Y> quits; mouse reporting off after"

# --- SIGTERM --------------------------------------------------------------------
e2e_start_to_menu "$program"
expect_mouse "1 1" "running"
kill -TERM "$(e2e_pid)"
e2e_expect_exit 143
expect_mouse "0 0" "after SIGTERM"
e2e_pass "mouse reporting off after SIGTERM"

# --- X10 reports, of a terminal without SGR's ----------------------------------
# An X10 report: Esc "[M", then BUTTON (3: let go), COLUMN and ROW, each as
# the character of its value plus 32.
x10() {
  local value
  printf '\e[M'
  for value in "$@"; do printf "\\x$(printf %x $((value + 32)))"; done
}
x10_click() { send_bytes "$(x10 "$1" "$3" "$2")$(x10 3 "$3" "$2")"; }
e2e_start_to_menu "$program"
x10_click 0 12 35  # " 3. Help"
e2e_wait_for "[ Help and Information ]"
x10_click 2 10 40
e2e_wait_gone "[ Help and Information ]"
e2e_send 1
e2e_wait_for "Enter Player's last name"
# Its bytes " P%" and "#P%": a click beside the field types nothing.
x10_click 0 5 48
e2e_type abr
e2e_wait_for "Last name: abr"
e2e_expect_row 5 "Last name: abr " "the field after the click"
e2e_send Enter
e2e_wait_for "[Rookie Selection Box]"
e2e_send Escape
e2e_wait_for "Enter Player's last name"
e2e_send Escape
e2e_wait_for "5. Exit Program"
e2e_quit_from_menu
e2e_pass "X10 reports are clicks: they open help, close it, and type nothing"

# --- centred: the click lands on the screen's cell ------------------------------
e2e_resize 120 40
e2e_start_to_menu "$program"
click 19 55  # row 12, column 35 of the screen, 7 rows and 20 columns in
e2e_wait_for "[ Help and Information ]"
right_click 1 1  # off the screen: nothing
e2e_send Escape
e2e_wait_for "5. Exit Program"
click 5 55  # above the screen: nothing, and no menu item
e2e_quit_from_menu
e2e_resize 80 25
e2e_pass "in a larger terminal a click acts on the cell of the screen under it"

# --- --no-mouse -----------------------------------------------------------------
log="$E2E_DIR/no-mouse.log"
: >"$log"
e2e_tmux pipe-pane -t main -o "cat >> '$log'"
e2e_start_to_menu "$program --no-mouse"
expect_mouse "0 0" "--no-mouse"
click 12 35  # sent all the same: not taken
e2e_quit_from_menu
e2e_tmux pipe-pane -t main
! grep -qaF $'\e[?1000h' "$log" || e2e_fail "--no-mouse: mouse reports were asked for"
! grep -qaF $'\e[?1006h' "$log" || e2e_fail "--no-mouse: SGR reports were asked for"
e2e_pass "--no-mouse: no mouse reports asked for"
