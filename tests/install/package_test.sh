#!/usr/bin/env bash
# The Debian package: cpack -G DEB in the build folder gives
# vantrel_VERSION_ARCH.deb with the installed files under /usr and the
# run-time libraries' packages as its dependencies; lintian finds no error
# and no warning in it, and the programs of an optimised build carry the
# distribution's hardening.
set -euo pipefail
: "${VANTREL_BINARY_DIR:?VANTREL_BINARY_DIR must name the build folder}"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-package.XXXXXX")
trap 'rm -rf "$out"' EXIT
(cd "$VANTREL_BINARY_DIR" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
  { cat "$out/cpack.log" >&2; fail "cpack failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$VANTREL_BINARY_DIR/CPackConfig.cmake")
deb="$out/vantrel_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no $deb; made: $(ls "$out")"

listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
doc=usr/share/doc/vantrel
for path in usr/bin/vantrel usr/bin/rookdb \
  usr/share/vantrel/{ROOK.IDX,ROOK.DAT,YEAR.DAT,CARDMFG.DAT,HELP.TXT,INVOICE.TXT,realcards.LICENSE,corrections.csv,supplement/1987-Donruss-Rookies.json} \
  usr/share/man/man1/{vantrel,rookdb}.1.gz \
  usr/share/bash-completion/completions/{vantrel,rookdb} usr/share/lintian/overrides/vantrel \
  $doc/{README.md,copyright,changelog.gz}; do
  grep -qx "./$path" <<<"$listing" || fail "the package lacks /$path"
done
grep -v '^\./usr/' <<<"$listing" | grep -q . && fail "files outside /usr: $(grep -v '^\./usr/' <<<"$listing")"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libcups2 libncursesw6 libstdc++6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == vantrel ]] || fail "package name"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "no description"

root="$out/root"
dpkg-deb -x "$deb" "$root"
# The changelog's latest entry is this version; the copyright file names
# both licences' holders.
entry=$(gzip -dc "$root/$doc/changelog.gz" | head -n 1)
[[ $entry == "vantrel ($version) "* ]] || fail "the changelog begins with: $entry"
for holder in "The Vantrel developers" "JunkWaxData"; do
  grep -q "^Copyright: .*$holder" "$root/$doc/copyright" || fail "the copyright file lacks $holder"
done

# The installed README is the users': the developers' material (building,
# tests, the source tree) stays in the source tree. Each PREFIX/path it
# names is in the package, under /usr.
readme="$root/$doc/README.md"
if grep -nE 'scripts/|build-(test|sanitize)|ctest|clang-|^#+ *(Source tree|Tests)' "$readme" >&2; then
  fail "the installed README holds the developers' material above"
fi
for path in $(grep -o 'PREFIX/[A-Za-z0-9_./-]*[A-Za-z0-9_]' "$readme" | sort -u); do
  grep -q "^\./usr/${path#PREFIX/}\(/\|\$\)" <<<"$listing" ||
    fail "the README names $path, which the package lacks"
done

# lintian's tags: E: errors and W: warnings fail, I: and N: inform, but the
# informational tags once mended stay mended. Tags that do not apply are
# overridden in packaging/lintian-overrides, each with its reason.
lintian --info --display-info "$deb" >"$out/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$out/lintian.log" || true
if grep -q '^[EW]: ' "$out/lintian.log"; then
  fail "lintian: $(grep -c '^[EW]: ' "$out/lintian.log") errors and warnings"
fi
for tag in extra-license-file binary-has-unneeded-section; do
  grep -q "^I: vantrel: $tag " "$out/lintian.log" && fail "lintian: $tag"
done

# The hardening of an optimised build without sanitizers: a position
# independent executable, read-only relocations bound at start-up, stack
# protection and the checked forms of the C library's string functions.
cache="$VANTREL_BINARY_DIR/CMakeCache.txt"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")
if [[ $build_type =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]] &&
  ! grep -q '^VANTREL_\(SANITIZE\|FUZZ\):BOOL=ON' "$cache"; then
  for program in vantrel rookdb; do
    binary="$root/usr/bin/$program"
    readelf -hW "$binary" | grep -q 'Type: *DYN' || fail "$program is not a PIE"
    dynamic=$(readelf -dW "$binary")
    grep -q 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail "$program is not a PIE"
    grep -q 'BIND_NOW\|FLAGS_1.*\bNOW\b' <<<"$dynamic" || fail "$program: no -z now"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "$program: no -z relro"
    symbols=$(readelf --dyn-syms -W "$binary" | awk '{print $8}' | sed 's/@.*//')
    grep -qx __stack_chk_fail <<<"$symbols" || fail "$program: no stack protector"
    checked=$(grep -x '__.*_chk' <<<"$symbols" | grep -vx __stack_chk_fail | paste -sd ' ')
    [[ -n $checked ]] || fail "$program: no fortified functions"
    echo "ok: $program is hardened: PIE, RELRO, BIND_NOW, stack protector, fortified $checked"
  done
  # A look-up loads the C++ run-time's libraries alone: ncursesw and libcups
  # are loaded when the full screen starts and when it first prints.
  needed=$(readelf -dW "$root/usr/bin/vantrel" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  others=$(grep -vxE 'libstdc\+\+\.so\.6|libm\.so\.6|libgcc_s\.so\.1|libc\.so\.6|ld-linux.*' <<<"$needed" |
    paste -sd ' ' || true)
  [[ -z $others ]] || fail "vantrel links $others, which every look-up then loads"
  echo "ok: vantrel links $(paste -sd ' ' <<<"$needed")"
else
  echo "hardening: not checked in this build (${build_type:-no build type}, or sanitizers or fuzzing)"
fi
echo "ok: $(basename "$deb"), depends on $depends"
