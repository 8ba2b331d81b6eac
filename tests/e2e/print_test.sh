#!/usr/bin/env bash
# Printing the registration form through a real print spooler: a cupsd of
# the test's own with a raw queue whose device is a socket the test listens
# on. The exact bytes of a job, a stopped queue and a retry, Esc, and a job
# the spooler refuses.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1
sink="$VANTREL_BINARY_DIR/tests/vantrel_socket_sink"
spooler="$VANTREL_SOURCE_DIR/tests/support/private_cupsd.sh"
[[ -x $sink ]] || { echo "missing $sink" >&2; exit 1; }

e2e_setup print
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT
# Three lines, one with code page 437 bytes above 127 (é, █).
printf 'VANTREL REGISTRATION\r\nName: ________\r\nCaf\x82 \xdb\r\n' >"$E2E_DIR/INVOICE.TXT"
printf 'VANTREL REGISTRATION\r\nName: ________\r\nCaf\x82 \xdb\r\n\f\r\n' >"$E2E_DIR/expected.bin"

# The spooler's backends may run as another user (lp, when the tests run as
# root): they must reach the spooled jobs.
chmod 755 "$E2E_DIR"
mkdir "$E2E_DIR/cups"
set +e
server=$("$spooler" start "$E2E_DIR/cups")
started=$?
set -e
((started == 77)) && { echo "SKIP: cupsd is not installed"; exit 77; }
((started == 0)) || e2e_fail "the private cupsd did not start"
"$sink" "$E2E_DIR/received.bin" >"$E2E_DIR/sink.port" &
sink_pid=$!
trap 'kill $sink_pid 2>/dev/null; "$spooler" stop "$E2E_DIR/cups"; e2e_cleanup' EXIT
until [[ -s $E2E_DIR/sink.port ]]; do sleep 0.05; done
export CUPS_SERVER=$server CUPS_SERVERROOT=$E2E_DIR/cups PATH=$PATH:/usr/sbin:/sbin
lpadmin -p Q -E -v "socket://127.0.0.1:$(cat "$E2E_DIR/sink.port")" -m raw 2>/dev/null ||
  e2e_fail "lpadmin could not make the queue"

# Waits until the sink has received N jobs, each of the expected bytes.
expect_printed() {
  local jobs=$1 end=$(($(date +%s%N) + E2E_TIMEOUT * 1000000000)) i
  : >"$E2E_DIR/want.bin"
  for ((i = 0; i < jobs; i++)); do cat "$E2E_DIR/expected.bin" >>"$E2E_DIR/want.bin"; done
  while (($(date +%s%N) < end)); do
    cmp -s "$E2E_DIR/want.bin" "$E2E_DIR/received.bin" 2>/dev/null && return 0
    sleep 0.05
  done
  e2e_fail "the printer did not get $jobs job(s) of the form: $(od -c "$E2E_DIR/received.bin" 2>&1 | head -5)"
}

open_print_box() {
  e2e_send 4
  e2e_wait_for "Turn Printer On"
}

e2e_start_to_menu "env CUPS_SERVER=$server CUPS_SERVERROOT=$E2E_DIR/cups $program --printer Q"

open_print_box
[[ $(e2e_row 14) == *"ESC to cancel    ◄─┘ to continue"* ]] || e2e_fail "the box's keys: $(e2e_row 14)"
[[ $(e2e_row 23) == *"This Option prints a one page Registration Form"* ]] || e2e_fail "status row"
e2e_send Enter
e2e_wait_for "Main Menu"
expect_printed 1
e2e_pass "the form reaches the printer byte for byte"

cupsdisable Q
open_print_box
e2e_send Enter
e2e_wait_for "Printer Not Ready!"
[[ $(e2e_row 14) == *"◄─┘ to Retry"* ]] || e2e_fail "the retry label: $(e2e_row 14)"
# One retry only: keys typed while the printers are asked are dropped, and
# a second "Not Ready" box looks just like the first, so a test cannot see
# when the next Enter would be taken. (Retries in a row are tested
# headless.)
cupsenable Q
e2e_send Enter
e2e_wait_for "Main Menu"
expect_printed 2
e2e_pass "a stopped queue is not ready; started again, Enter prints"

cupsdisable Q
jobs_before=$(lpstat -W all -o | wc -l)
open_print_box
e2e_send Escape
e2e_wait_for "Main Menu"
(($(lpstat -W all -o | wc -l) == jobs_before)) || e2e_fail "Esc left a job: $(lpstat -o)"
cupsenable Q
e2e_pass "Esc leaves no job in the queue"

echo held | lp -d Q -H indefinite >/dev/null
open_print_box
e2e_send Enter
e2e_wait_for "[ Printing Failed! ]"
[[ $(e2e_row 9) == *"The registration form was not printed:"* ]] || e2e_fail "failure text: $(e2e_row 9)"
[[ $(e2e_row 10) == *"Quota limit reached."* ]] || e2e_fail "the spooler's reason: $(e2e_row 10)"
e2e_send x
e2e_wait_for "Main Menu"
expect_printed 2
e2e_pass "a job the spooler refuses is reported, and the menu comes back"

e2e_send 5
e2e_wait_for "Quit Program and Exit to DOS?"
e2e_send y
e2e_expect_exit 0
e2e_pass "leaves with status 0"
