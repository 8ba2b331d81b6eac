#!/usr/bin/env bash
# The bash completion of vantrel and rookdb, in an interactive bash in a
# private tmux server: each case types a line and Tab, and reads what
# readline made of it, the inserted text and the list of matches it showed.
# The options and sets it offers are those vantrel --help names, and the
# commands those of rookdb --help. Names of destinations and files that hold
# shell syntax complete as themselves, and nothing of them runs.
set -euo pipefail
: "${VANTREL_BINARY_DIR:?VANTREL_BINARY_DIR must name the build folder}"
: "${VANTREL_SOURCE_DIR:?VANTREL_SOURCE_DIR must name the source folder}"
export LC_ALL=C.UTF-8
library=/usr/share/bash-completion/bash_completion
scripts=$VANTREL_SOURCE_DIR/packaging/bash-completion
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
[[ -f $library ]] || { echo "SKIP: bash-completion is not installed"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-completion.XXXXXX")
socket="vantrel-completion-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT

# The words both programs complete from: two folders and two files, and a
# spooler with two destinations.
mkdir -p "$dir/work/cards" "$dir/work/db87" "$dir/bin"
touch "$dir/work/x.csv" "$dir/work/notes.txt"
# Four more destinations hold what a shell would expand or split: a command
# substitution, backquotes, a glob and a blank; a folder beside holds names
# like them. Nothing of them may run: no PWNED file may appear.
cat >"$dir/bin/lpstat" <<'LPSTAT'
#!/bin/sh
[ "$1" = -e ] || exit 1
printf '%s\n' Office Label 'x$(touch${IFS}PWNED)' 'x`touch PWNED`' 'x*' 'x two'
LPSTAT
mkdir -p "$dir/odd/d\$(touch PWNED)" "$dir/odd/g*"
touch "$dir/odd/\`touch PWNED\`.csv"
# A stand-in vantrel that shows the words it is given, except to --names,
# which the program itself answers.
cat >"$dir/bin/vantrel" <<VANTREL
#!/bin/sh
for word; do [ "\$word" = --names ] && exec '$VANTREL_BINARY_DIR/src/vantrel' "\$@"; done
printf "<%s>" "\$@"; echo
VANTREL
chmod +x "$dir/bin/lpstat" "$dir/bin/vantrel"
# Two card databases: the one VANTREL_DATA names, with last names that hold
# a blank, an apostrophe and what a shell would expand, and one that --data
# names.
printf '%s\n' 'Abbott,Jim,Fleer,1989,1' 'Abner,Shawn,Fleer,1988,2' 'Van Slyke,Andy,Fleer,1984,3' \
  "O'Neill,Paul,Fleer,1986,4" 'X$(touch PWNED),Al,Fleer,1985,5' 'X`touch PWNED`,Al,Fleer,1985,6' \
  'X*,Al,Fleer,1985,7' >"$dir/names.csv"
printf '%s\n' 'Abreu,Bobby,Fleer,1991,1' >"$dir/other.csv"
"$VANTREL_BINARY_DIR/tools/rookdb/rookdb" build "$dir/names.csv" "$dir/names" >/dev/null
"$VANTREL_BINARY_DIR/tools/rookdb/rookdb" build "$dir/other.csv" "$dir/other db" >/dev/null
# No history file: bash would write it into the folder as the server is
# killed, while the folder is being removed.
cat >"$dir/rc" <<EOF
PS1='\$ '
unset HISTFILE
export VANTREL_DATA='$dir/names'

source $library
source $scripts/vantrel
source $scripts/rookdb
EOF
# One Tab inserts what all matches share and lists them, one a line, when
# they differ.
printf 'set %s\n' 'show-all-if-ambiguous on' 'completion-display-width 0' \
  'bell-style none' 'page-completions off' >"$dir/inputrc"
# Tall enough for every long option listed one a line.
tmux_ new-session -d -x 200 -y 40 -c "$dir/work" \
  "env INPUTRC='$dir/inputrc' HOME='$dir' PATH='$dir/bin:$PATH' bash --noprofile --rcfile '$dir/rc' -i"

pane() { tmux_ capture-pane -p | grep -v '^$' || true; }

# Keys typed before bash has read its rc file would be echoed by the
# terminal, not completed: wait for the first prompt.
deadline=$((SECONDS + 20))
until [[ $(pane) == '$'* ]]; do
  ((SECONDS < deadline)) || { pane >&2; fail "bash did not start"; }
  sleep 0.05
done

# Types LINE and Tab, then a mark that shows when readline is done; prints
# the line as completed and, below it, the matches listed, if any, as
# "a|b|c".
complete_line() {
  local mark="@$1@" line=$2 deadline=$((SECONDS + 10)) screen
  tmux_ send-keys C-u C-l
  tmux_ send-keys -l "$line"
  tmux_ send-keys Tab
  tmux_ send-keys -l "$mark"
  until screen=$(pane) && [[ $(tail -n 1 <<<"$screen") == *"$mark" ]]; do
    ((SECONDS < deadline)) || { pane >&2; fail "no answer to: $line"; }
    sleep 0.05
  done
  local last=${screen##*$'\n'}
  echo "${last%"$mark"}"
  sed -n '/^\$ /!p' <<<"$screen" | paste -sd '|'
}

# line typed | the line after Tab | the matches listed ("" for none)
cases=(
  'vantrel --for|$ vantrel --format |'
  'vantrel --no|$ vantrel --no-|--no-collection|--no-mouse'
  'vantrel --collection |$ vantrel --collection |cards/|db87/|x.csv'
  'vantrel --collection x.csv --mi|$ vantrel --collection x.csv --missing |'
  'vantrel --import-collection |$ vantrel --import-collection |cards/|db87/|x.csv'
  'vantrel --import-collection x.csv --d|$ vantrel --import-collection x.csv --d|--data|--dry-run|--duplicates'
  'vantrel -F |$ vantrel -F |csv|json|text'
  'vantrel --format=j|$ vantrel --format=json |'
  'vantrel --data |$ vantrel --data |cards/|db87/'
  'vantrel -d c|$ vantrel -d cards/|'
  'vantrel --data=d|$ vantrel --data=db87/|'
  'vantrel --find Rip|$ vantrel --find Rip|'
  # Last names from the database the program would use.
  'vantrel --find Ab|$ vantrel --find Ab|Abbott|Abner'
  'vantrel --find abb|$ vantrel --find Abbott |'
  'vantrel -f van|$ vantrel -f Van\ Slyke |'
  "vantrel -f o|\$ vantrel -f O\\'Neill |"
  'vantrel --find "V|$ vantrel --find "Van Slyke" |'
  'vantrel --data ../other\ db --find A|$ vantrel --data ../other\ db --find Abreu |'
  "vantrel -q --data='../other db' --find=A|\$ vantrel -q --data='../other db' --find=Abreu |"
  'vantrel -d"../other db" -f a|$ vantrel -d"../other db" -f Abreu |'
  'vantrel --data ../none --find A|$ vantrel --data ../none --find A|'
  'vantrel -p Of|$ vantrel -p Office |'
  'vantrel --printer=n|$ vantrel --printer=notes.txt |'
  'vantrel -l 198|$ vantrel -l 198|1981|1982|1983|1984|1985|1986|1987|1988|1989'
  'vantrel --list 1987 Upper|$ vantrel --list 1987 Upper\ Deck|Upper Deck|Upper Deck Ext.'
  'vantrel --list=1990 fleer\ u|$ vantrel --list=1990 Fleer\ Update |'
  'vantrel -q --list 1987 "Upper Deck E|$ vantrel -q --list 1987 "Upper Deck Ext." |'
  "vantrel -F csv -l 1988 'Score|\$ vantrel -F csv -l 1988 'Score|Score|Score Traded"
  'vantrel -l 1991 Topps |$ vantrel -l 1991 Topps |'
  'vantrel --find Rip Up|$ vantrel --find Rip Up|'
  'rookdb ch|$ rookdb check |'
  'rookdb -|$ rookdb -|--help|--version|-V|-h'
  'rookdb build |$ rookdb build |cards/|db87/|x.csv'
  'rookdb build x.csv |$ rookdb build x.csv |cards/|db87/'
  'rookdb build x.csv cards |$ rookdb build x.csv cards |'
  'rookdb check c|$ rookdb check cards/|'
  'rookdb set-aside n|$ rookdb set-aside n|'
  'rookdb import -o |$ rookdb import -o |cards/|db87/|notes.txt|x.csv'
  'rookdb import -q --|$ rookdb import -q --|--corrections|--help|--marked-only|--no-corrections'
  'rookdb import --corrections |$ rookdb import --corrections |cards/|db87/|notes.txt|x.csv'
  'rookdb import --corrections x.csv |$ rookdb import --corrections x.csv |cards/|db87/'
  'rookdb import -q |$ rookdb import -q |cards/|db87/'
  'rookdb help s|$ rookdb help set-aside |'
  # Names that hold shell syntax go in quoted, whatever quote was opened.
  'vantrel --find X|$ vantrel --find X\|X\$\(touch\ PWNED\)|X\*|X\`touch\ PWNED\`'
  'vantrel --find X\$|$ vantrel --find X\$\(touch\ PWNED\) |'
  'vantrel --find X\`|$ vantrel --find X\`touch\ PWNED\` |'
  "vantrel --find 'X\$|\$ vantrel --find 'X\$(touch PWNED)' |"
  'vantrel -p x|$ vantrel -p x|x.csv|x\ two|x\$\(touch\$\{IFS\}PWNED\)|x\*|x\`touch\ PWNED\`'
  'vantrel -p x\$|$ vantrel -p x\$\(touch\$\{IFS\}PWNED\) |'
  'vantrel -p x\`|$ vantrel -p x\`touch\ PWNED\` |'
  'vantrel -p x\*|$ vantrel -p x\* |'
  'vantrel -p X\ T|$ vantrel -p x\ two |'
  "vantrel -p 'x\$|\$ vantrel -p 'x\$(touch\${IFS}PWNED)' |"
  'vantrel -p "x\`|$ vantrel -p "x\`touch PWNED\`" |'
  'vantrel --data ../odd/d|$ vantrel --data ../odd/d\$\(touch\ PWNED\)/|'
  'rookdb check ../odd/g|$ rookdb check ../odd/g\*/|'
  'rookdb build ../odd/|$ rookdb build ../odd/|`touch PWNED`.csv|d$(touch PWNED)/|g*/'
  'rookdb build ../odd/\`|$ rookdb build ../odd/\`touch\ PWNED\`.csv |'
)
n=0
for case in "${cases[@]}"; do
  IFS='|' read -r typed completed listed <<<"$case"
  ((++n))
  got=$(complete_line "$n" "$typed")
  want=$completed${listed:+$'\n'$listed}
  pwned=$(find "$dir" -name PWNED)
  [[ -z $pwned ]] || fail "$typed<Tab> ran the shell code of a name: $pwned"
  [[ $got == "$want" ]] || fail "$typed<Tab>: wanted"$'\n'"$want"$'\n'"got"$'\n'"$got"
done
echo "ok: $n completions"

# What was completed reaches the program as the names themselves.
tmux_ send-keys C-u C-l
for typed in 'vantrel -p x\$' ' -p x\`' ' -p x\*' ' -p x\ '; do
  tmux_ send-keys -l "$typed"
  tmux_ send-keys Tab
done
tmux_ send-keys Enter
words='<-p><x$(touch${IFS}PWNED)><-p><x`touch PWNED`><-p><x*><-p><x two>'
deadline=$((SECONDS + 10))
until pane | grep -qxF -- "$words"; do
  ((SECONDS < deadline)) || { pane >&2; fail "the program was not given: $words"; }
  sleep 0.05
done
[[ -z $(find "$dir" -name PWNED) ]] || fail "running the completed line ran a name's shell code"
echo "ok: destinations and files with shell syntax complete as themselves"

# Every long option of vantrel --help is offered, and nothing else.
help=$("$VANTREL_BINARY_DIR/src/vantrel" --help)
options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u | paste -sd '|')
got=$(complete_line options 'vantrel --')
[[ $got == $'$ vantrel --\n--|'"$options" ]] || fail "vantrel --<Tab>: $got; the help's: $options"

# Every command offered is one that rookdb --help names.
got=$(complete_line commands 'rookdb ')
[[ $got == $'$ rookdb \n'* ]] || fail "rookdb <Tab>: $got"
rookdb_help=$("$VANTREL_BINARY_DIR/tools/rookdb/rookdb" --help)
for command in $(tail -n +2 <<<"$got" | tr '|' ' '); do
  grep -qw -- "$command" <<<"$rookdb_help" || fail "rookdb --help does not name $command"
done

# Every set, by name and code, is one that vantrel --help names.
(
  source "$scripts/vantrel"
  ((${#_vantrel_sets[@]} == 24)) || fail "the script has ${#_vantrel_sets[@]} set words"
  help=$(tr '\n' ' ' <<<"$help")
  for ((i = 0; i < 12; i++)); do
    pair="${_vantrel_sets[i + 12]} ${_vantrel_sets[i]}"
    [[ $help =~ [^A-Za-z0-9]"$pair"[,.\ ] ]] || fail "vantrel --help does not name the set $pair"
  done
)
echo "ok: the options and sets of vantrel --help, the commands of rookdb --help"
