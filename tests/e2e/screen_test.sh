#!/usr/bin/env bash
# The terminal host end to end with vantrel_screen_demo: glyphs, colours,
# keys, a small terminal, and the terminal given back on every way out.
source "$(dirname "$0")/lib.sh"

demo="$VANTREL_BINARY_DIR/tests/vantrel_screen_demo"
[[ -x $demo ]] || { echo "missing $demo" >&2; exit 1; }
E2E_NAME=screen

# Not a terminal: one line on stderr, status 2, nothing else on stdout.
set +e
out=$("$demo" </dev/null 2>"${TMPDIR:-/tmp}/vantrel-demo-err.$$")
status=$?
set -e
err=$(cat "${TMPDIR:-/tmp}/vantrel-demo-err.$$")
rm -f "${TMPDIR:-/tmp}/vantrel-demo-err.$$"
[[ $status == 2 ]] || e2e_fail "no terminal: status $status, expected 2"
[[ $err == "vantrel: needs an interactive terminal (stdin and stdout must be a terminal)" ]] ||
  e2e_fail "no terminal: stderr was: $err"
[[ -z $out ]] || e2e_fail "no terminal: wrote to stdout: $out"
e2e_pass "refuses to run without a terminal"

e2e_setup screen

# --- glyphs -------------------------------------------------------------
e2e_start "$demo"
e2e_wait_for "Screen demo: press keys, Esc ends"
e2e_wait_for "Glyphs: ☺ ♥ ↑ ↓ ⌂"
screen=$(e2e_capture)
[[ $screen == *"╔══╗ ┌──┐ ░▒▓█"* ]] || e2e_fail "line drawing"
[[ $(e2e_row 4) == "$(printf '░%.0s' {1..80})" ]] || e2e_fail "shaded background"
[[ $(e2e_row 5) == *"╔══════════════════════════════════════╗"* ]] || e2e_fail "window frame"
expected=(
  " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
  " !\"#\$%&'()*+,-./0123456789:;<=>?"
  "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
  "\`abcdefghijklmnopqrstuvwxyz{|}~⌂"
  "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
  "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
  "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
  "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ "
)
for i in {0..7}; do
  line=$(e2e_row $((15 + i)))
  shown=${line:23:32}
  # Byte 255 shows as a no-break space.
  shown=${shown//$'\u00a0'/ }
  [[ $shown == "${expected[i]}" ]] || e2e_fail "code page row $i: got '$shown'"
done
e2e_pass "every code page 437 glyph, control range included"

# --- colours (tmux-256color: the VGA palette in xterm-256 colours) -------
e2e_expect_style 6 13 "fg=227 bg=124 bold=0 blink=0 reverse=0 underline=0" "yellow on red"
e2e_expect_style 10 13 "fg=227 bg=124 bold=0 blink=1 reverse=0 underline=0" "blinking"
e2e_expect_style 11 13 "fg=231 bg=19 bold=0 blink=0 reverse=0 underline=0" "bright white on blue"
e2e_expect_style 1 1 "fg=248 bg=19 bold=0 blink=0 reverse=0 underline=0" "shaded background"
e2e_expect_style 1 24 "fg=16 bg=37 bold=0 blink=0 reverse=0 underline=0" "black on cyan"
e2e_pass "256 colours"

# --- keys -----------------------------------------------------------------
n=0
expect_key() {
  n=$((n + 1))
  e2e_wait_for "Key #$n: $1"
}
e2e_send Up; expect_key "0 72"
e2e_send F1; expect_key "0 59"
e2e_send a; expect_key "97"
e2e_type "é"; expect_key "130"
e2e_type "€"; expect_key "0 0"
e2e_send BSpace; expect_key "8"
e2e_send Enter; expect_key "13"
e2e_send Tab; expect_key "9"
e2e_send Home; expect_key "0 71"
e2e_send NPage; expect_key "0 81"
e2e_send DC; expect_key "0 83"
e2e_send F10; expect_key "0 68"
e2e_type '!'; expect_key "33"
[[ $(e2e_capture) != *"a line on stderr"* ]] || e2e_fail "stderr reached the screen"
e2e_pass "keys decoded as the PC keyboard gives them"

# --- a small terminal, then large enough again ----------------------------
e2e_resize 60 20
e2e_wait_for "needs 80 x 24, this terminal is 60 x 20"
e2e_wait_gone "Glyphs:"
e2e_send x  # not seen by the program while it cannot be shown
e2e_resize 80 25
e2e_wait_for "Glyphs: ☺ ♥ ↑ ↓ ⌂"
e2e_wait_gone "needs 80 x 24"
[[ $(e2e_row 4) == "$(printf '░%.0s' {1..80})" ]] || e2e_fail "repaint after resize"
e2e_send Down; expect_key "0 80"
e2e_resize 100 30
e2e_wait_for "Key #$n: 0 80"
# The larger terminal is cleared and the screen drawn again in its middle:
# 10 columns and 2 rows in.
e2e_wait_row 7 "╗░░░░" "screen in the middle of a larger terminal"
[[ $(e2e_row 6) == "          $(printf '░%.0s' {1..80})" ]] || e2e_fail "row 4 of the screen: $(e2e_row 6)"
[[ -z $(e2e_row 1 | tr -d ' ') ]] || e2e_fail "the row above the screen: $(e2e_row 1)"
e2e_resize 80 25
e2e_pass "small-terminal notice and repaint"

# --- Esc ends it, terminal given back -------------------------------------
e2e_send Escape
[[ $(e2e_wait_exit) == 0 ]] || e2e_fail "Esc: exit status $(cat "$E2E_DIR/exit.txt")"
e2e_expect_restored
e2e_wait_for "screen demo: a line on stderr"
[[ $(e2e_capture) != *"░"* ]] || e2e_fail "program screen left behind"
e2e_pass "Esc ends with status 0, the terminal restored, held stderr shown"

# --- SIGTERM from outside -------------------------------------------------
e2e_start "$demo"
e2e_wait_for "Glyphs:"
kill -TERM "$(e2e_pid)"
[[ $(e2e_wait_exit) == 143 ]] || e2e_fail "SIGTERM: exit status $(cat "$E2E_DIR/exit.txt")"
e2e_expect_restored
e2e_pass "SIGTERM restores the terminal"

# --- SIGHUP, as when the terminal window is closed ------------------------
e2e_start "$demo"
e2e_wait_for "Glyphs:"
kill -HUP "$(e2e_pid)"
[[ $(e2e_wait_exit) == 129 ]] || e2e_fail "SIGHUP: exit status $(cat "$E2E_DIR/exit.txt")"
e2e_expect_restored
e2e_pass "SIGHUP restores the terminal"

# --- a fatal signal: restored by the handler, then dies of it -------------
e2e_start "$demo"
e2e_wait_for "Glyphs:"
e2e_type '!'
e2e_wait_for "Key #1: 33"
kill -SEGV "$(e2e_pid)"
[[ $(e2e_wait_exit) == 139 ]] || e2e_fail "SIGSEGV: exit status $(cat "$E2E_DIR/exit.txt")"
e2e_expect_restored
e2e_wait_for "screen demo: a line on stderr"
e2e_pass "SIGSEGV restores the terminal, shows held stderr and dies of the signal"

# --- stdout redirected from the terminal ----------------------------------
e2e_start "$demo > $E2E_DIR/out.txt"
[[ $(e2e_wait_exit) == 2 ]] || e2e_fail "stdout redirected: exit status"
e2e_wait_for "vantrel: needs an interactive terminal"
e2e_pass "refuses a redirected stdout"

# --- terminals it cannot use -------------------------------------------------
e2e_start "env TERM=no-such-terminal $demo"
[[ $(e2e_wait_exit) == 1 ]] || e2e_fail "unknown terminal type: exit status"
e2e_wait_for 'vantrel: cannot use the terminal type "no-such-terminal"'
e2e_expect_restored
e2e_start "env TERM=dumb $demo"
[[ $(e2e_wait_exit) == 1 ]] || e2e_fail "dumb terminal: exit status"
e2e_wait_for 'vantrel: the terminal type "dumb" cannot place the cursor'
e2e_expect_restored
e2e_pass "says so when the terminal type cannot be used"

# --- 8 colours: bright foregrounds bold ------------------------------------
e2e_start "env TERM=screen $demo"
e2e_wait_for "Glyphs:"
e2e_expect_style 6 13 "fg=3 bg=1 bold=1 blink=0 reverse=0 underline=0" "8 colours: yellow on red"
e2e_expect_style 1 1 "fg=7 bg=4 bold=0 blink=0 reverse=0 underline=0" "8 colours: grey on blue"
e2e_send Escape
[[ $(e2e_wait_exit) == 0 ]] || e2e_fail "8 colours: exit status"
e2e_pass "8 colours"

# --- no colour: the monochrome rendering ----------------------------------
e2e_start "env TERM=vt100 $demo"
e2e_wait_for "Glyphs:"
e2e_expect_style 6 13 "fg=-1 bg=-1 bold=1 blink=0 reverse=0 underline=0" "mono: bright text bold"
e2e_expect_style 1 24 "fg=-1 bg=-1 bold=0 blink=0 reverse=1 underline=0" "mono: light background reversed"
e2e_expect_style 1 1 "fg=-1 bg=-1 bold=0 blink=0 reverse=0 underline=0" "mono: grey on blue plain"
e2e_send Escape
[[ $(e2e_wait_exit) == 0 ]] || e2e_fail "mono: exit status"
e2e_pass "monochrome"

# --- no UTF-8: the terminal's line drawing, ASCII for the rest -------------
# tmux shows line-drawing cells as their letters between SO and SI.
e2e_start "env LANG=C LC_ALL=C $demo"
e2e_wait_for "Glyphs: @ *"
so=$'\016' si=$'\017'
colours=$(e2e_capture_colours)
[[ $colours == *"Glyphs: @ * ${so}-${si} ${so}.${si} ^"* ]] || e2e_fail "no UTF-8: glyphs"
[[ $colours == *"${so}lqqk${si} ${so}lqqk${si} ${so}haa0${si}"* ]] || e2e_fail "no UTF-8: line drawing"
[[ $(e2e_row 19) == *"CueaaaaceeeiiiAAEaAooouuyOUcLYPf"* ]] || e2e_fail "no UTF-8: ASCII stand-ins"
e2e_send Escape
[[ $(e2e_wait_exit) == 0 ]] || e2e_fail "no UTF-8: exit status"
e2e_pass "without UTF-8"
