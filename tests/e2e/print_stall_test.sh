#!/usr/bin/env bash
# A print spooler that stops answering while the printer is checked: a
# stalling proxy between the program and a private cupsd holds the status
# query unanswered. The printer box says that it is checking the printer;
# Enters typed meanwhile start no second check; Esc gives the check up,
# Ctrl-Z suspends the program and SIGTERM ends it, while the spooler is
# still silent. Nothing of a check is left holding the spooler.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1
proxy="$VANTREL_BINARY_DIR/tests/vantrel_stalling_proxy"
spooler="$VANTREL_SOURCE_DIR/tests/support/private_cupsd.sh"
[[ -x $proxy ]] || { echo "missing $proxy" >&2; exit 1; }

e2e_setup print_stall
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT INVOICE.TXT

chmod 755 "$E2E_DIR"
mkdir "$E2E_DIR/cups"
set +e
server=$("$spooler" start "$E2E_DIR/cups")
started=$?
set -e
((started == 77)) && { echo "SKIP: cupsd is not installed"; exit 77; }
((started == 0)) || e2e_fail "the private cupsd did not start"
"$proxy" "$server" status "$E2E_DIR/requests.txt" >"$E2E_DIR/proxy.port" &
proxy_pid=$!
trap 'kill $proxy_pid 2>/dev/null; "$spooler" stop "$E2E_DIR/cups"; e2e_cleanup' EXIT
until [[ -s $E2E_DIR/proxy.port ]]; do sleep 0.05; done
export CUPS_SERVERROOT=$E2E_DIR/cups PATH=$PATH:/usr/sbin:/sbin
# Nothing is printed: the device is never reached.
CUPS_SERVER=$server lpadmin -p Q -E -v socket://127.0.0.1:9 -m raw 2>/dev/null ||
  e2e_fail "lpadmin could not make the queue"

# bash, for its job control.
e2e_type "exec env PS1='\\s> ' HISTFILE= bash --norc --noprofile -i"
e2e_send Enter
e2e_wait_for 'bash>'

start_program() {
  e2e_start_to_menu "env CUPS_SERVER=127.0.0.1:$(cat "$E2E_DIR/proxy.port") $program --printer Q"
}

# Opens the printer box and presses Enter; the spooler does not answer.
stalled_check() {
  e2e_send 4
  e2e_wait_for "Turn Printer On"
  e2e_send Enter
  e2e_wait_for "Checking Printer..."
  [[ $(e2e_row 14) == *"ESC to cancel"* ]] || e2e_fail "the box's Esc label: $(e2e_row 14)"
}

# Status queries the spooler was asked.
queries() { grep -c get-printer-attributes "$E2E_DIR/requests.txt" || true; }

# Waits until no check holds a query at the proxy any more.
expect_nothing_held() {
  local end=$(($(date +%s%N) + E2E_TIMEOUT * 1000000000))
  until [[ $(cat "$E2E_DIR/requests.txt.held") == 0 ]]; do
    (($(date +%s%N) < end)) || e2e_fail "a check still holds the spooler"
    sleep 0.05
  done
}

E2E_NAME="print_stall Esc"
start_program
stalled_check
e2e_send Enter
e2e_send Enter
e2e_send Escape
e2e_wait_for "Main Menu"
[[ $(e2e_capture) != *"Printer Not Ready!"* ]] || e2e_fail "the check ended instead of being given up"
(($(queries) == 1)) || e2e_fail "$(queries) status queries for one check"
expect_nothing_held
e2e_pass "Enter shows the check; Enters meanwhile are dropped; Esc gives it up"

E2E_NAME="print_stall Ctrl-Z"
stalled_check
e2e_send C-z
e2e_wait_for "Stopped"
e2e_type "clear; fg"
e2e_send Enter
e2e_wait_for "Checking Printer..."
e2e_send Escape
e2e_wait_for "Main Menu"
expect_nothing_held
e2e_pass "Ctrl-Z suspends the program while it checks; fg brings the box back"

E2E_NAME="print_stall SIGTERM"
stalled_check
kill -TERM "$(e2e_pid)"
status=$(e2e_wait_exit)
[[ $status == 143 ]] || e2e_fail "exit status $status, expected 143"
e2e_expect_restored
expect_nothing_held
e2e_pass "SIGTERM ends the program while it checks"
