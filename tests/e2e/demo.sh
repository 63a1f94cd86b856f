#!/usr/bin/env bash
# End-to-end: the demo prints its sample job in a state folder of its own:
# the summary, the job header before the PostScript, and a job file that
# Ghostscript reads as two pages.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "demo.sh: $*" >&2; exit 1; }
output="$("$host" demo)"
printf '%s\n' "$output"
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' <<<"$output" || fail "no summary line"
grep -qF '  \x1b%-12345X@PJL JOB' <<<"$output" || fail "no job header, or its ESC not escaped"
grep -q '%%OID_ATT_' <<<"$output" || fail "the header's comments are missing"
grep -q 'PS-Adobe' <<<"$output" && fail "the header runs into the document"
job="$(tail -n 1 <<<"$output" | sed -n 's/^the job: //p')"
[ "$job" = "$TAVIK_ROOT/demo-job.prn" ] || fail "the last line does not name the job: $job"
pages="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox "$job" 2>&1 | grep -c '^%%BoundingBox')"
[ "$pages" -eq 2 ] || fail "Ghostscript counts $pages pages"
"$host" demo -o "$TAVIK_ROOT/other.prn" | tail -n 1 | grep -qxF "the job: $TAVIK_ROOT/other.prn" || fail "-o ignored"
"$host" demo --bogus >/dev/null 2>&1 && fail "an unknown argument succeeded"
exit 0
