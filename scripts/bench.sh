#!/usr/bin/env bash
# Builds Vantrel for speed (Release) and prints one table of its figures,
# each beside its peer or its limit: the terminal output of a key against
# the cells it changed and against dialog, the CPU the program uses while it
# waits, its peak memory, the times and instructions of loading and of the
# two searches (the name search's every form, and its close names) on a
# database filled to the tables' capacities, a look-up from the shell
# against grep and rookdb dump | grep, what a look-up's start costs (the
# dynamic loader's share, and what linking the C++ run-time in would
# save), a mark and a --missing list with a 10,000-row collection, the
# loading window's steps, and the time a key takes to act at the rotating
# prompts and at the menu. What cannot be measured here says why in its row.
#
#   scripts/bench.sh [BUILD_DIR]   (default build-bench/)
#   scripts/deps.sh bench          installs dialog first
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build-bench}")  # absolute: the tmux run starts elsewhere
jobs=$(nproc 2>/dev/null || echo 4)
((jobs > 6)) && jobs=6

# As root, installs what is missing; else the rows say what could not be run.
"$root/scripts/deps.sh" bench >&2 || true

echo "== building $build (Release)" >&2
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON --log-level=WARNING >&2
targets=(vantrel rookdb terminal_bytes capacity_db sample_db card_db key_latency loading_steps
  mark_card process_times empty_program vantrel_static_runtime)
have_benchmark=false
# The Google Benchmark programs exist only when the library was found.
if [[ $(cmake --build "$build" --target help) == *search_bench* ]]; then
  have_benchmark=true
  targets+=(load_bench search_bench)
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}" >&2

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/capacity_db" "$work/capacity"
# Neither the user's settings nor his collection reach the figures.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share
unset VANTREL_DATA VANTREL_COLLECTION
vantrel=$build/src/vantrel
rows=$work/rows.tsv
: >"$rows"
row() { printf '%s\t%s\t%s\n' "$@" >>"$rows"; }
# Microseconds as milliseconds.
ms() { awk -v us="$1" 'BEGIN { printf "%.2f ms", us / 1000 }'; }

echo "== terminal output of one key" >&2
"$build/bench/terminal_bytes" --rows "$build/sample" >>"$rows"

echo "== the program in tmux: CPU while waiting, peak memory" >&2
if command -v tmux >/dev/null; then
  VANTREL_BINARY_DIR=$build "$root/bench/measure_program.sh" "$work/capacity" 5 >>"$rows" ||
    row "CPU and peak memory" "not measured" "the tmux run failed (see above)"
else
  row "CPU and peak memory" "not measured" "tmux not installed"
fi

# The median of five runs of one benchmark, as "TIME UNIT".
median() {  # program, benchmark name
  "$build/bench/$1" --benchmark_filter="^$2\$" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$2_median\"" '$1 == name { printf "%.3g %s", $4, $5 }'
}

# Instructions a command runs, counted by callgrind; with a pattern, only
# those inside the functions it names. Empty without valgrind.
have_valgrind=false
command -v valgrind >/dev/null && have_valgrind=true
instructions() {  # [--toggle-collect=PATTERN] command...
  $have_valgrind || return 0
  local options=()
  [[ $1 == --toggle-collect=* ]] && options+=("$1") && shift
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "${options[@]}" "$@" \
    >/dev/null 2>"$work/callgrind.err" || true
  awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out"
}
# The instructions of the dynamic loader in the last count: its start (the
# libraries mapped and relocated), and with "later" the symbols it bound
# after main began, each when first called.
loader_instructions() {  # [later]
  local pattern='rtld\.c:_dl_start '
  [[ ${1:-} == later ]] && pattern='dl-trampoline\.h:_dl_runtime_resolve'
  callgrind_annotate --inclusive=yes "$work/callgrind.out" 2>/dev/null |
    awk -v pattern="$pattern" '$0 ~ pattern { gsub(",", "", $1); n = $1; exit } END { print n + 0 }'
}
millions() { awk -v n="${1:-0}" 'BEGIN { printf "%.2f M", n / 1e6 }'; }
no_valgrind="not measured (valgrind not installed)"

echo "== load and searches at capacity" >&2
if $have_benchmark; then
  row "load at capacity (5,000 + 10,000 records)" "$(median load_bench BM_OpenAndLoadCapacityDatabase)" \
    "open, then read ROOK.IDX and YEAR.DAT; CPU time, median of 5 runs; the limit, the 160 KB read whole from the page cache: $(median load_bench BM_ReadCapacityFilesWhole); goal under 0.2 ms"
  row "name search, 200 matches" "$(median search_bench BM_MatchPlayers_200)" \
    "with their records, ROOK.DAT read earlier in the search; CPU, median of 5"
  row "name search, 200 matches, first after opening" \
    "$(median search_bench BM_CollectNameMatches_200_FirstAfterOpening)" "with the one read of ROOK.DAT; CPU, median of 5"
  row "name search, 3 letters as spelled (26 matches)" "$(median search_bench BM_NameSearch_Prefix)" \
    "limit 50 us; CPU, median of 5"
  row "name search, a full name (firstnameaa capaaa)" "$(median search_bench BM_NameSearch_FullName)" \
    "limit 50 us; two readings' first letters read; CPU, median of 5"
  row "name search, last name, comma, first name" \
    "$(median search_bench BM_NameSearch_FullNameWithComma)" "limit 50 us; CPU, median of 5"
  row "name search, a blank left out (cap aab)" "$(median search_bench BM_NameSearch_BlankLeftOut)" \
    "limit 50 us; CPU, median of 5"
  row "close names, a swap (cpaaab)" "$(median search_bench BM_CloseNames_Swap)" \
    "limit 1 ms; every key measured; CPU, median of 5"
  row "close names, four letters (bzaa)" "$(median search_bench BM_CloseNames_FourLetters)" \
    "limit 1 ms; 4,800 names of that length; CPU, median of 5"
  row "close names, a full name (firstnameaa cpaaab)" "$(median search_bench BM_CloseNames_FullName)" \
    "limit 1 ms; CPU, median of 5"
  row "close names, the longest text of six words" "$(median search_bench BM_CloseNames_LongestText)" \
    "limit 1 ms; the most readings; CPU, median of 5"
  row "set list, 200 players" "$(median search_bench BM_CollectSetPlayers_200)" \
    "with their records, ROOK.DAT read earlier in the search; CPU, median of 5"
  row "set list, 200 players, first after opening" \
    "$(median search_bench BM_CollectSetPlayers_200_FirstAfterOpening)" "with the one read of ROOK.DAT; CPU, median of 5"
  row "display box, a player's cards in the 12 sets" "$(median search_bench BM_CardsShown)" \
    "from his record and the year table's index of him; CPU, median of 5"
else
  row "load and searches at capacity" "not measured" "Google Benchmark not installed"
fi
if $have_valgrind; then
  row "load at capacity, instructions" \
    "$(millions "$(instructions --toggle-collect='vantrel::ReadTables*' "$vantrel" --find cap --data "$work/capacity")")" \
    "ReadTables in a look-up on the capacity database, counted by callgrind; goal under 0.5 M"
else
  row "load at capacity, instructions" "$no_valgrind" "-"
fi

echo "== a look-up from the shell against grep, and what its start costs" >&2
# The times, side by side: each round runs each command once.
timed() {  # rounds, then commands separated by --
  "$build/bench/process_times" "$@" | cut -f1
}
# vantrel with the C++ run-time linked in, as it does not ship.
static=$build/bench/vantrel_static_runtime
mapfile -t t < <(timed 41 -- /bin/true -- grep -i griffey "$root/data/realcards.csv" \
  -- "$vantrel" --find griffey --data "$build/data" -- "$vantrel" --version \
  -- "$build/bench/empty_program" -- "$static" --find griffey --data "$build/data")
row "vantrel --find griffey --data DIR" "$(ms "${t[2]}")" \
  "the whole process on the real database; grep -i griffey on its checklist CSV $(ms "${t[1]}"), /bin/true $(ms "${t[0]}"); medians of 41 runs side by side"
row "vantrel --find griffey against grep" "$(awk -v a="${t[2]}" -v b="${t[1]}" 'BEGIN { printf "%.2fx", a / b }')" \
  "goal at most 1.0x"
row "vantrel --version" "$(ms "${t[3]}")" "the start alone, no database read; the same runs"
row "a C++ program that does nothing" "$(ms "${t[4]}")" \
  "the floor under a look-up: the C++ run-time's libraries loaded and relocated; the same runs"
row "the look-up, C++ run-time linked in" "$(ms "${t[5]}")" \
  "-static-libstdc++ -static-libgcc, against $(ms "${t[2]}"); not shipped: the distribution wants the shared run-time, whose fixes then reach the program without a rebuild; the same runs"
if $have_valgrind; then
  find_count=$(instructions "$vantrel" --find griffey --data "$build/data")
  loader=$(loader_instructions) loader_later=$(loader_instructions later)
  static_count=$(instructions "$static" --find griffey --data "$build/data")
  static_loader=$(loader_instructions) static_later=$(loader_instructions later)
  instructions "$build/bench/empty_program" >/dev/null
  empty_loader=$(loader_instructions)
  true_count=$(instructions /bin/true)
  true_loader=$(loader_instructions)
  version_count=$(instructions "$vantrel" --version)
  row "vantrel --find griffey, instructions" "$(millions "$find_count")" \
    "--version $(millions "$version_count"), /bin/true $(millions "$true_count"); counted by callgrind"
  row "of them the dynamic loader's" "$(millions "$loader")" \
    "mapping and relocating the libraries before main, and $(millions "$loader_later") more binding the C++ run-time's calls when first made; the same before main in a C++ program that does nothing $(millions "$empty_loader"), in /bin/true $(millions "$true_loader"); goal: only the work a look-up needs"
  row "the loader's, C++ run-time linked in" "$(millions "$((static_loader + static_later))")" \
    "-static-libstdc++ -static-libgcc, against $(millions "$((loader + loader_later))") as shipped; the whole look-up then $(millions "$static_count")"
else
  row "vantrel --find griffey, instructions" "$no_valgrind" "-"
fi
libraries=$(LD_TRACE_LOADED_OBJECTS=1 "$vantrel" | awk '$1 !~ /^linux-vdso/ && $1 !~ /ld-linux/ { sub(/\.so.*/, "", $1); printf "%s%s", sep, $1; sep = " " }')
row "libraries a look-up loads" "$(wc -w <<<"$libraries")" "$libraries"
# The symbols the loader binds in a look-up, before main and after: those
# the C++ run-time binds to itself no link of vantrel changes.
read -r bound runtime own < <(LD_DEBUG=bindings "$vantrel" --find griffey --data "$build/data" 2>&1 >/dev/null |
  awk -v self="$vantrel" '$2 == "binding" { ++all; if ($4 ~ /libstdc\+\+/ && $7 ~ /libstdc\+\+/) ++runtime; if ($4 == self) ++own }
    END { print all + 0, runtime + 0, own + 0 }')
row "symbols the loader binds in a look-up" "$bound" \
  "of them libstdc++'s own, bound to itself, $runtime (as in any program that uses it); vantrel's $own; counted by LD_DEBUG=bindings"
if command -v strace >/dev/null; then
  # A listing ends with a read of the folder that gives nothing more.
  listings=$(cd "$build/data" && strace -f -e trace=getdents64 "$vantrel" --find griffey 2>&1 >/dev/null |
    grep -c 'getdents64(.*= 0$' || true)
  row "folder listings of a look-up" "$listings" \
    "vantrel --find griffey in the database's folder, found as the current folder; counted by strace"
else
  row "folder listings of a look-up" "not measured" "strace not installed"
fi

echo "== a 10,000-row collection: a mark, and --missing" >&2
# The capacity database's cards, every other one owned; the rows between are
# another database's cards (numbers the database does not hold), so the
# file has 10,000 rows.
"$build/tools/rookdb/rookdb" dump "$work/capacity" |
  awk -F, 'NR == 1 { print; next } NR % 2 == 0 { print; next } { $5 = $5 + 5000; print }' OFS=, \
    >"$work/collection.csv"
rows_count=$(($(wc -l <"$work/collection.csv") - 1))
# Written a minute ago, as a collection is by the time a card is marked: a
# file written moments before it is read is read again at every change.
touch -d '1 minute ago' "$work/collection.csv"
mark=$("$build/bench/mark_card" "$work/capacity" "$work/collection.csv" 10)
mapfile -t t < <(timed 21 -- sort "$work/collection.csv" \
  -- "$vantrel" --list 1989 --missing --data "$work/capacity" --collection "$work/collection.csv" \
  -- "$vantrel" --list 1989 --no-collection --data "$work/capacity")
row "mark one card, $rows_count-row collection" "$(ms "$mark")" \
  "asked and made as a screen makes it (under the lock the rows kept since the file was read, changed, written, synced, renamed; the card's place counted again), median of 20; sort of the same file $(ms "${t[0]}"); goal under 5 ms"
if $have_valgrind; then
  touch -d '1 minute ago' "$work/collection.csv"
  row "mark one card, instructions" \
    "$(millions "$(($(instructions --toggle-collect='*MarkOnce*' "$build/bench/mark_card" "$work/capacity" "$work/collection.csv" 1) / 2))")" \
    "one mark, counted by callgrind; sort of the same file $(millions "$(instructions sort "$work/collection.csv")")"
else
  row "mark one card, instructions" "$no_valgrind" "-"
fi
row "--list 1989 --missing, $rows_count-row collection" "$(ms "${t[1]}")" \
  "the capacity database; the same with --no-collection $(ms "${t[2]}"), $(awk -v a="${t[1]}" -v b="${t[2]}" 'BEGIN { printf "%.2fx", a / b }') of it; goal at most 1.3x; medians of 21 side by side"

echo "== the loading window, and keys at the rotating prompts" >&2
"$build/bench/loading_steps" --rows "$work/capacity" "$build/sample" >>"$rows" ||
  row "loading window" "not measured" "the program did not run (see above)"
"$build/bench/key_latency" --rows "$build/sample" >>"$rows" ||
  row "key to effect" "not measured" "the program did not run (see above)"

# The best of RUNS wall-clock times of a command, in microseconds.
best_us() {  # runs, command...
  local runs=$1 best='' start t i
  shift
  for ((i = 0; i < runs; ++i)); do
    start=${EPOCHREALTIME//[!0-9]/}
    "$@" >/dev/null 2>&1 || true
    t=$((${EPOCHREALTIME//[!0-9]/} - start))
    if [[ -z $best ]] || ((t < best)); then best=$t; fi
  done
  echo "$best"
}
dump_grep() { "$build/tools/rookdb/rookdb" dump "$1" | grep -i "$2"; }

echo "== a look-up from the shell against rookdb dump | grep" >&2
runs=20 text=ripken
look=$(best_us "$runs" "$build/src/vantrel" --find "$text" --data "$build/data")
pipeline=$(best_us "$runs" dump_grep "$build/data" "$text")
row "vantrel --find $text --data DIR" "$(ms "$look")" \
  "the whole process (start, load, search, print) on the real database; best of $runs"
row "rookdb dump DIR | grep -i $text" "$(ms "$pipeline")" "the whole pipeline on the same database; best of $runs"
row "vantrel --find against the pipeline" "$(awk -v a="$look" -v b="$pipeline" 'BEGIN { printf "%.2f", a / b }')" \
  "its time over the pipeline's: below 1, the look-up is the faster"

echo >&2
awk -F'\t' '
  { what[NR] = $1; figure[NR] = $2; how[NR] = $3
    if (length($1) > w1) w1 = length($1); if (length($2) > w2) w2 = length($2) }
  END {
    printf "%-*s  %-*s  %s\n", w1, "measure", w2, "figure", "against"
    for (i = 1; i <= NR; ++i) printf "%-*s  %-*s  %s\n", w1, what[i], w2, figure[i], how[i]
  }' "$rows"
