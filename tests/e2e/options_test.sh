#!/usr/bin/env bash
# The user's choices about the terminal, from the environment, the command
# line and the settings file (HOME is the test's folder): NO_COLOR, --mono
# and mono send no colour at all; --quiet and quiet sound no tone; no-mouse
# asks for no mouse reports. A bad line of the settings file is named with
# the file and its line, and the command line wins over the file's data and
# printer.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup options
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT INVOICE.TXT
conf="$E2E_DIR/.config/vantrel/vantrel.conf"
mkdir -p "$(dirname "$conf")"

# Runs COMMAND from the title screen to the menu, refuses a key in the year
# field (a tone), quits, and keeps everything the pane was sent in NAME.log.
marks=0
session() {
  local name=$1 command=$2 log="$E2E_DIR/$1.log"
  : >"$log"
  e2e_tmux pipe-pane -t main -o "cat >> '$log'"
  e2e_start_to_menu "$command"
  e2e_send 2
  e2e_wait_for "Enter a year from 1981 to 1991"
  e2e_type x
  e2e_send Escape
  e2e_wait_for "Main Menu"
  e2e_quit_from_menu
  # The shell's mark in the log: all the program wrote is there before it.
  marks=$((marks + 1))
  e2e_type "echo mark-$marks-\$((6 * 7))"
  e2e_send Enter
  local end=$(($(date +%s%N) + E2E_TIMEOUT * 1000000000))
  until grep -qaF "mark-$marks-42" "$log"; do
    (($(date +%s%N) < end)) || e2e_fail "$name: the log never got the shell's mark"
    sleep 0.05
  done
  e2e_tmux pipe-pane -t main
}

# Whether FILE holds a select-graphic-rendition sequence that sets a colour
# (30-49, 90-107; 38 and 48 are among them).
has_colour() {
  local seq params p
  local -a parts
  while IFS= read -r seq; do
    params=${seq#$'\e['}
    params=${params%m}
    IFS=';' read -ra parts <<<"$params"
    for p in "${parts[@]}"; do
      [[ $p =~ ^(3[0-9]|4[0-9]|9[0-7]|10[0-7])$ ]] && return 0
    done
  done < <(grep -aoE $'\e\\[[0-9;]*m' "$1" || true)
  return 1
}
has_bell() { grep -qaF $'\a' "$1"; }
asks_mouse() { grep -qaF $'\e[?1006h' "$1"; }

# An empty NO_COLOR is not set: colour, and the refused key's tone.
session plain "env NO_COLOR= $program"
has_colour "$E2E_DIR/plain.log" || e2e_fail "no colour without the choice"
has_bell "$E2E_DIR/plain.log" || e2e_fail "no tone for a refused key"
asks_mouse "$E2E_DIR/plain.log" || e2e_fail "no mouse reports asked for"
e2e_pass "colour, tones and the mouse by default (an empty NO_COLOR)"

session no_color "env NO_COLOR=1 $program"
! has_colour "$E2E_DIR/no_color.log" || e2e_fail "NO_COLOR: a colour sequence was sent"
grep -qaF $'\e[0;7m' "$E2E_DIR/no_color.log" || e2e_fail "NO_COLOR: no reverse video"
e2e_pass "NO_COLOR: the monochrome rendering, no colour sequence"

session mono "$program --mono"
! has_colour "$E2E_DIR/mono.log" || e2e_fail "--mono: a colour sequence was sent"
e2e_pass "--mono: no colour sequence"

session quiet "$program --quiet"
! has_bell "$E2E_DIR/quiet.log" || e2e_fail "--quiet: the bell rang"
e2e_pass "--quiet: no bell for a refused key"

printf '# the user'"'"'s own\nquiet\nmono   # no colour\nno-mouse\n' >"$conf"
session from_file "$program"
! has_colour "$E2E_DIR/from_file.log" || e2e_fail "mono in the settings file: a colour was sent"
! has_bell "$E2E_DIR/from_file.log" || e2e_fail "quiet in the settings file: the bell rang"
! asks_mouse "$E2E_DIR/from_file.log" || e2e_fail "no-mouse in the settings file: mouse reports asked for"
e2e_pass "quiet, mono and no-mouse from the settings file"

# --- a line the program does not understand ---------------------------------
printf 'quiet\nloud\n' >"$conf"
e2e_start "$program 2>$E2E_DIR/err.txt"
status=$(e2e_wait_exit)
[[ $status == 2 ]] || e2e_fail "a bad settings line: exit status $status"
[[ $(cat "$E2E_DIR/err.txt") == "vantrel: $conf:2: unknown setting \"loud\"" ]] ||
  e2e_fail "a bad settings line: stderr was: $(cat "$E2E_DIR/err.txt")"
e2e_expect_restored
e2e_pass "a bad line names the file and the line, status 2"

# --- the command line over the file ------------------------------------------
mkdir "$E2E_DIR/db"
mv "$E2E_DIR"/{ROOK.IDX,ROOK.DAT,YEAR.DAT,CARDMFG.DAT,HELP.TXT,INVOICE.TXT} "$E2E_DIR/db/"
: >"$E2E_DIR/file-printer"
: >"$E2E_DIR/line-printer"
printf 'data = %s\nprinter = %s\n' "$E2E_DIR/nowhere" "$E2E_DIR/file-printer" >"$conf"
e2e_start_to_menu "$program --data $E2E_DIR/db --printer $E2E_DIR/line-printer"
e2e_send 4
e2e_wait_for "Turn Printer On"
e2e_send Enter
e2e_wait_for "Main Menu"
e2e_quit_from_menu
grep -qF "REGISTRATION" "$E2E_DIR/line-printer" || e2e_fail "the command line's printer got nothing"
[[ ! -s $E2E_DIR/file-printer ]] || e2e_fail "the settings file's printer got the form"
e2e_pass "--data and --printer win over the settings file"
