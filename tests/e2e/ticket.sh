#!/usr/bin/env bash
# End-to-end: tavik-host writes the job ticket of a device's model with the
# settings given, raw and as PJL lines, and refuses what it cannot set.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "ticket.sh: $*" >&2; exit 1; }

"$host" ticket copies=2 sides=two-sided-long-edge "job-name=Quarterly <report>" >"$TAVIK_ROOT/ticket.xml"
xmllint --noout --nonet "$TAVIK_ROOT/ticket.xml" || fail "the ticket is not well-formed"
grep -qF '<copies syntax="integer">2</copies>' "$TAVIK_ROOT/ticket.xml" || fail "copies missing"
grep -qF 'Quarterly &lt;report&gt;' "$TAVIK_ROOT/ticket.xml" || fail "job name missing"

"$host" ticket --pjl copies=2 >"$TAVIK_ROOT/ticket.pjl"
lines=$(wc -l <"$TAVIK_ROOT/ticket.pjl")
[ "$lines" -gt 4 ] || fail "too few PJL lines"
if grep -qvE $'^@PJL TKPT .*\r$' "$TAVIK_ROOT/ticket.pjl"; then fail "a PJL line lacks its prefix or CR-LF"; fi

# A refused argument is quoted with its control characters escaped: a line
# end in it starts no line of its own.
for refused in no-such-keyword=1 copies=lots sides=sideways media-col=x $'copies=2\ncopies=3' $'sides\r\n=x'; do
  if "$host" ticket "$refused" >/dev/null 2>"$TAVIK_ROOT/error"; then fail "$refused was accepted"; fi
  [ "$(wc -l <"$TAVIK_ROOT/error")" -eq 1 ] || fail "$refused: not one line of error"
done
grep -qxF 'tavik-host ticket: unknown keyword "sides\r\n"' "$TAVIK_ROOT/error" || fail "escaped: $(cat "$TAVIK_ROOT/error")"
exit 0
