#!/usr/bin/env bash
# End-to-end: the demo's walk-through (scripts/demodata/walkthrough, which
# scripts/demo runs once it has built) on the tavik-host under test, with no
# state folder given, so that it makes and removes one of its own as the
# demo does: it ends with status 0, every file it names is there after it
# ended (the job it names is one Ghostscript reads as two pages), and it
# leaves nothing else behind.
set -euo pipefail
host="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "demowalkthrough.sh: $*" >&2; exit 1; }
mkdir "$work/tmp" "$work/keep"
# Temporary folders go below the test's own; no session bus is asked.
if ! env -u TAVIK_ROOT -u DBUS_SESSION_BUS_ADDRESS TMPDIR="$work/tmp" \
  "$root/scripts/demodata/walkthrough" "$host" "$work/keep" >"$work/out.txt" 2>&1; then
  fail "the walk-through failed: $(tail -5 "$work/out.txt")"
fi
named="$(sed -n 's/^the job: //p' "$work/out.txt")"
[ "$named" = "$work/keep/demo-job.prn" ] || fail "the walk-through names the job as \"$named\""
[ -s "$named" ] || fail "the job the walk-through names is gone: $named"
pages="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox "$named" 2>&1 | grep -c '^%%BoundingBox')"
[ "$pages" -eq 2 ] || fail "Ghostscript counts $pages pages in the job the walk-through names"
[ -z "$(ls -A "$work/tmp")" ] || fail "the walk-through left $(ls -A "$work/tmp")"
grep -qx 'JOB  *STATE  *OWNER  *NAME' "$work/out.txt" || fail "the device's jobs are not listed for a person"
exit 0
