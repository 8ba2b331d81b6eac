#!/usr/bin/env bash
# Checks that everything needed to build, run and test Vantrel is installed.
# Quiet when it is. Otherwise, as root with apt-get, installs what is missing;
# without, names the Debian packages to install and exits 1.
#
#   scripts/deps.sh        what building, running and the tests need
#   scripts/deps.sh test   and the print spooler, format and lint checks,
#                          manual page, package and completion tools of
#                          scripts/test.sh
#   scripts/deps.sh bench  and dialog, which scripts/bench.sh compares the
#                          program's terminal output with, valgrind, which
#                          counts instructions, and strace, which counts
#                          a look-up's folder listings
set -euo pipefail

for_tests=false
for_bench=false
[[ ${1:-} == test ]] && for_tests=true
[[ ${1:-} == bench ]] && for_bench=true
missing=()

have_command() { command -v "$1" >/dev/null 2>&1; }

# Any of the given files exists (globs allowed).
have_file() {
  local pattern file
  for pattern in "$@"; do
    for file in $pattern; do
      [[ -e $file ]] && return 0
    done
  done
  return 1
}

have_header() { have_file "/usr/include/$1" "/usr/local/include/$1"; }

need() {  # package, then the check
  local package=$1
  shift
  "$@" || missing+=("$package")
}

check() {
  missing=()
  need cmake have_command cmake
  need g++ have_command g++
  need make have_command make
  need pkg-config have_command pkg-config
  need libncurses-dev eval 'have_command pkg-config && pkg-config --exists ncursesw'
  need libgtest-dev have_header gtest/gtest.h
  need libbenchmark-dev have_header benchmark/benchmark.h
  need nlohmann-json3-dev have_header nlohmann/json.hpp
  need libcups2-dev have_header cups/cups.h
  need tmux have_command tmux
  if $for_tests; then
    # The spooler of the printing tests, with its socket backend.
    need cups eval '[[ -x /usr/sbin/cupsd && -e /usr/lib/cups/backend/socket ]]'
    need clang-format have_command clang-format
    need clang-tidy have_command clang-tidy
    # The manual pages' check, the Debian package's build and check, and
    # the completion test.
    need groff-base have_command groff
    need dpkg-dev have_command dpkg-shlibdeps
    need file have_command file
    need binutils have_command readelf
    need lintian have_command lintian
    need bash-completion have_file /usr/share/bash-completion/bash_completion
  fi
  if $for_bench; then
    need dialog have_command dialog
    need valgrind have_command valgrind
    need strace have_command strace
  fi
}

# The fuzz targets want clang++ with libFuzzer. Without them scripts/test.sh
# skips fuzzing and says so, so they are installed where they can be and
# never fail the check.
install_fuzzer() {
  $for_tests || return 0
  local optional=()
  have_command clang++ || optional+=(clang)
  have_file '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a' ||
    optional+=(libclang-rt-14-dev)
  ((${#optional[@]} == 0)) && return 0
  if [[ $(id -u) == 0 ]] && have_command apt-get; then
    echo "Installing for fuzzing: ${optional[*]}"
    have_file '/var/lib/apt/lists/*_Packages' '/var/lib/apt/lists/*_Packages.*' ||
      apt-get update || true
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${optional[@]}" ||
      echo "Could not install ${optional[*]}: the fuzz targets will not run." >&2
  else
    echo "For fuzzing, install: ${optional[*]}" >&2
  fi
}

install_fuzzer
check
((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) == 0 ]] && have_command apt-get; then
  export DEBIAN_FRONTEND=noninteractive
  echo "Installing: ${missing[*]}"
  install() { apt-get install -y --no-install-recommends "${missing[@]}"; }
  # Package lists are fetched only when there are none or the install needs
  # newer ones.
  if ! have_file '/var/lib/apt/lists/*_Packages' '/var/lib/apt/lists/*_Packages.*'; then
    apt-get update
  fi
  if ! install; then
    apt-get update
    install
  fi
  check
  ((${#missing[@]} == 0)) && exit 0
  echo "Still missing after installing: ${missing[*]}" >&2
  exit 1
fi

echo "Missing Debian packages: ${missing[*]}" >&2
echo "Install them with:" >&2
echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
exit 1
