#!/usr/bin/env bash
# The manual pages format without a warning.
set -euo pipefail
: "${VANTREL_SOURCE_DIR:?VANTREL_SOURCE_DIR must name the source folder}"
command -v groff >/dev/null || { echo "SKIP: groff is not installed"; exit 77; }
for page in "$VANTREL_SOURCE_DIR"/man/*.1; do
  warnings=$(LC_ALL=C.UTF-8 groff -ww -man -z "$page" 2>&1)
  [[ -z $warnings ]] || { echo "FAIL: $page: $warnings" >&2; exit 1; }
  grep -q '^\.SH EXIT STATUS' "$page" || { echo "FAIL: $page has no EXIT STATUS" >&2; exit 1; }
done
echo "ok: the manual pages"
