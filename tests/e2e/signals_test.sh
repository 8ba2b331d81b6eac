#!/usr/bin/env bash
# Signals from outside on the sample database, in three places: the main
# menu, the name search's selection box and the help window. SIGTERM, SIGHUP
# and SIGINT end the program by that signal (status 128 + its number) once
# the waiting loop has put the terminal back; SIGQUIT is answered as a fatal
# signal: the terminal is put back, then the program dies of it. Then every
# other signal whose default action ends a process, at the main menu, and
# SIGXFSZ of the program's own write, a mark under a file size limit. Every
# time `stty -a` afterwards is what it was before the program, and the main
# screen, the cursor and the cursor keys are the shell's, the mouse reports
# off. Then the pane is killed under the program, once with the SIGHUP that
# comes with it and once with only the terminal hanging up: the program
# ends, and nothing of it is left running.
source "$(dirname "$0")/lib.sh"

program=$(e2e_find_program) || exit 1

e2e_setup signals
e2e_copy_database sample ROOK.IDX ROOK.DAT YEAR.DAT CARDMFG.DAT HELP.TXT INVOICE.TXT

# No core file from SIGQUIT in the test's folder.
e2e_type "ulimit -c 0; stty -a > stty-before.txt; echo ready-\$((6 * 7))"
e2e_send Enter
e2e_wait_for "ready-42"

# Takes the program from the main menu to PLACE.
go_to() {
  case $1 in
    menu) ;;
    list)
      e2e_send 1
      e2e_wait_for "Enter Player's last name"
      e2e_type abrr
      e2e_send Enter
      e2e_wait_for "[Rookie Selection Box]"
      e2e_wait_for "Press ESC to close Selection Box."
      ;;
    help)
      e2e_send 3
      e2e_wait_for "[ Help and Information ]"
      e2e_wait_for "Press ESC to close Window."
      ;;
  esac
}

# Waits for the program to end with STATUS, and the terminal as before it.
expect_ended() {
  local want=$1 status
  status=$(e2e_wait_exit)
  [[ $status == "$want" ]] || e2e_fail "exit status $status, expected $want"
  e2e_expect_same_stty stty.txt "stty -a differs from before"
  e2e_expect_restored
  [[ $(e2e_capture) != *"░"* ]] || e2e_fail "the program's screen is left on the terminal"
  e2e_pass "status $status, the terminal as before"
}

# place signal status
cases=(
  "menu TERM 143" "menu HUP 129" "menu INT 130" "menu QUIT 131"
  "list TERM 143" "list HUP 129" "list INT 130" "list QUIT 131"
  "help TERM 143" "help HUP 129" "help INT 130" "help QUIT 131"
)
for c in "${cases[@]}"; do
  read -r place signal want <<<"$c"
  E2E_NAME="signals $place SIG$signal"
  e2e_start_to_menu "$program"
  go_to "$place"
  kill -"$signal" "$(e2e_pid)"
  expect_ended "$want"
done

# --- the other signals whose default action ends a process -------------------
# Requests from outside end the program through the waiting loop, as SIGTERM
# does; SIGTRAP and SIGSYS as faults of the program, at once.
for signal in PIPE ALRM USR1 USR2 XFSZ XCPU VTALRM PROF IO PWR STKFLT RTMIN RTMAX TRAP SYS; do
  E2E_NAME="signals menu SIG$signal"
  e2e_start_to_menu "$program"
  kill -"$signal" "$(e2e_pid)"
  expect_ended $((128 + $(kill -l "$signal")))
done

# --- a mark under a file size limit ------------------------------------------
# No file may grow: the write of the mark's new collection file gets SIGXFSZ.
# The file is removed, the collection stays as it was, and the program ends
# by that signal with the terminal as before.
E2E_NAME="signals SIGXFSZ of a mark"
: >"$E2E_DIR/collection.csv"
printf 'ulimit -f 0\nexec "$@"\n' >"$E2E_DIR/limited.sh"
e2e_start_to_menu "sh limited.sh $program --collection collection.csv"
go_to list
e2e_send Enter
e2e_wait_for "SPACE or INS to mark it owned,"
e2e_send Space
expect_ended $((128 + $(kill -l XFSZ)))
left=$(cd "$E2E_DIR" && find . -name '.collection.csv.*')
[[ -z $left ]] || e2e_fail "the mark left its file behind: $left"
[[ ! -s $E2E_DIR/collection.csv ]] || e2e_fail "the collection changed: $(cat "$E2E_DIR/collection.csv")"
e2e_pass "the mark's file is gone, the collection as it was"

# --- the pane killed under the program --------------------------------------

# Polls up to the timeout until COMMAND (shell text) succeeds, or fails.
wait_until() {
  local what=$1 command=$2 end
  end=$(($(date +%s%N) + E2E_TIMEOUT * 1000000000))
  until eval "$command"; do
    (($(date +%s%N) < end)) || e2e_fail "timed out: $what"
    sleep 0.05
  done
}

# Runs the program in a pane of its own (started through LAUNCH), takes it to
# the main menu, kills the pane and waits for the program and its session to
# be gone.
kill_pane_case() {
  local launch=$1 pane pid sid
  rm -f "$E2E_DIR/victim.pid"
  printf 'echo $$ > %q/victim.pid\nexec %s %q\n' "$E2E_DIR" "$launch" "$program" >"$E2E_DIR/victim.sh"
  pane=$(e2e_tmux new-window -d -P -F '#{pane_id}' -c "$E2E_DIR" \
    "env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=C.UTF-8 sh -c 'sh victim.sh'")
  wait_until "the program starts" "[[ -s $E2E_DIR/victim.pid ]]"
  pid=$(cat "$E2E_DIR/victim.pid")
  # A program that failed to end is not left running after the test.
  trap 'kill -KILL '"$pid"' 2>/dev/null || true; e2e_cleanup' EXIT
  wait_until "the title screen" "e2e_tmux capture-pane -p -t $pane | grep -qF 'any key'"
  e2e_tmux send-keys -t "$pane" x
  wait_until "the main menu" "e2e_tmux capture-pane -p -t $pane | grep -qF 'Main Menu'"
  sid=$(ps -o sid= -p "$pid" | tr -d ' ')
  e2e_tmux kill-pane -t "$pane"
  wait_until "the program ends" "! kill -0 $pid 2>/dev/null"
  wait_until "its session ends" "! pgrep -s $sid >/dev/null"
}

E2E_NAME="signals killed pane"
kill_pane_case ""
e2e_pass "the program and its shell are gone"

# In a session of its own the program gets no SIGHUP: only the terminal's
# hang-up tells it.
E2E_NAME="signals killed pane, no SIGHUP"
kill_pane_case "setsid"
e2e_pass "the program is gone"
