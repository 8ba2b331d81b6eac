#!/usr/bin/env bash
# Running out of memory on the real terminal: the screen demo, its address
# space limited, takes memory until none is left. The terminal is given back
# as it was (the same `stty -a`, the main screen, the cursor shown), one line
# says the program ran out of memory, and the status is 1.
source "$(dirname "$0")/lib.sh"

demo="$VANTREL_BINARY_DIR/tests/vantrel_screen_demo"
[[ -x $demo ]] || { echo "SKIP: no screen demo in $VANTREL_BINARY_DIR (no terminal host)"; exit 77; }

e2e_setup out_of_memory
e2e_send "stty -a > stty-before.txt; echo before-\$((6 * 7))" Enter
e2e_wait_for "before-42"

e2e_start "$demo"
e2e_wait_for "Screen demo: press keys, Esc ends"
e2e_send M
status=$(e2e_wait_exit)
[[ $status == 1 ]] || e2e_fail "exit status $status"
e2e_expect_restored
e2e_expect_same_stty stty.txt "stty -a differs from before"
e2e_wait_for "vantrel: out of memory: the system would give the program no more, so it stopped"
[[ $(e2e_capture) != *"Screen demo"* ]] || e2e_fail "the demo's screen is still shown"
e2e_pass "out of memory: terminal restored, the reason said, status 1"
