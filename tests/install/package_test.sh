#!/usr/bin/env bash
# The Debian package: cpack -G DEB in the build folder gives
# vantrel_VERSION_ARCH.deb with the installed files under /usr and the
# run-time libraries' packages as its dependencies.
set -euo pipefail
: "${VANTREL_BINARY_DIR:?VANTREL_BINARY_DIR must name the build folder}"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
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
for path in usr/bin/vantrel usr/bin/rookdb \
  usr/share/vantrel/{ROOK.IDX,ROOK.DAT,YEAR.DAT,CARDMFG.DAT,HELP.TXT,INVOICE.TXT,realcards.LICENSE} \
  usr/share/man/man1/{vantrel,rookdb}.1.gz \
  usr/share/doc/vantrel/{README.md,LICENSE,realcards.LICENSE}; do
  grep -qx "./$path" <<<"$listing" || fail "the package lacks /$path"
done
grep -v '^\./usr/' <<<"$listing" | grep -q . && fail "files outside /usr: $(grep -v '^\./usr/' <<<"$listing")"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libcups2 libncursesw6 libstdc++6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == vantrel ]] || fail "package name"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "no description"
echo "ok: $(basename "$deb"), depends on $depends"
