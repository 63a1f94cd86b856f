#!/usr/bin/env bash
# End-to-end: a job asking for the job identification stamp carries the
# user, the submission time (date, two blanks, the time without seconds)
# and the document on the pages the option selects; Ghostscript's txtwrite
# reads the pages' texts. A job without the option has no stamp.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "jobidentification.sh: $*" >&2; exit 1; }
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs it)"
cd "$TAVIK_ROOT"
user="$(id -un)"
stamp="^ *${user}, [0-9]{1,2}/[0-9]{1,2}/[0-9]{4}  [0-9]{1,2}:[0-9]{2}( [AP]M)?, tavik-host print\$"

# mode, then for each of the three pages whether it carries the stamp
while read -r mode expected; do
  options=()
  [ "$mode" = none ] || options=("tkdv-job-identification=$mode")
  "$host" print --pages 3 "${options[@]}" -o "$mode.prn" >summary.txt || fail "the $mode job failed"
  grep -Eq '^job [0-9]+: 3 pages, [0-9]+ bytes$' summary.txt || fail "$mode summary: $(cat summary.txt)"
  mkdir -p "$mode"
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile="$mode/page%d.txt" "$mode.prn" ||
    fail "gs txtwrite refused the $mode job"
  seen=""
  for page in 1 2 3; do
    [ -f "$mode/page$page.txt" ] || fail "$mode: page $page is missing"
    grep -q "Page $page of 3" "$mode/page$page.txt" || fail "$mode: page $page lost its content"
    if tr -d '\r' <"$mode/page$page.txt" | grep -Eq "$stamp"; then seen="${seen}1"; else seen="${seen}0"; fi
  done
  [ "$seen" = "$expected" ] || fail "$mode: stamped pages $seen, not $expected: $(cat "$mode"/page*.txt)"
done <<'CASES'
print-id-all-pages 111
print-id-first-page 100
none 000
CASES
exit 0
