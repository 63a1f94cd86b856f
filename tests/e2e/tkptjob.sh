#!/usr/bin/env bash
# End-to-end: a job of the job-ticket product. The stream is framed by the
# PJL job wrapper, carries the job's ticket as "@PJL TKPT " lines (an XML
# document with the copies asked for) and switches to PostScript; the
# page-level media block is one setpagedevice that the device (the prelude)
# takes whole, while a plain interpreter takes its value-by-value fallback
# and still prints both pages.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "tkptjob.sh: $*" >&2; exit 1; }
for tool in gs python3 xmllint; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"

TAVIK_PRODUCT=tkpt "$host" print --pages 2 copies=2 tkdv-media-size-option=iso-a4 -o job.prn >summary.txt ||
  fail "the job failed"
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt)"

# The frame: the job line, the ticket lines, the switch to PostScript, and
# the end of the job last of all. The ticket, its prefixes stripped, goes
# to ticket.xml.
python3 - job.prn ticket.xml <<'PY' || fail "the stream's frame is not the job-ticket device's"
import sys
data = open(sys.argv[1], "rb").read()
assert data.startswith(b"\x1b%-12345X@PJL JOB\n"), data[:80]
rest = data[len(b"\x1b%-12345X@PJL JOB\n"):]
ticket = []
while rest.startswith(b"@PJL TKPT "):
    line, _, rest = rest.partition(b"\n")
    ticket.append(line[len(b"@PJL TKPT "):].rstrip(b"\r"))
assert ticket, "no ticket lines: " + repr(rest[:80])
assert rest.startswith(b"@PJL ENTER LANGUAGE = POSTSCRIPT\n"), rest[:80]
assert data.endswith(b"\x1b%-12345X@PJL EOJ\n\x1b%-12345X"), data[-60:]
assert data.count(b"@PJL EOJ") == 1
assert data.count(b"@PJL ENTER LANGUAGE") == 1
open(sys.argv[2], "wb").write(b"\n".join(ticket) + b"\n")
PY
# The ticket is well-formed XML and carries the copies the job asked for.
xmllint --noout ticket.xml 2>&1 || fail "xmllint refused the ticket: $(cat ticket.xml)"
copies="$(xmllint --xpath 'string(/tkif/job-template-attributes/copies)' ticket.xml)"
[ "$copies" = 2 ] || fail "the ticket's copies are \"$copies\": $(cat ticket.xml)"

# The block's combined request and its fallback are both in the stream.
grep -aq '^% \*Page-Level Media Commands$' job.prn || fail "no page-level media block"
grep -aqF '/PageSize [595 842] /CustomPageSize' job.prn || fail "the block lacks the A4 page size"

# The device takes the combined request: no fallback, the tray asked for by
# its procedure, both pages A4.
log="$(gs_run -sDEVICE=nullpage "$prelude" job.prn)" || fail "gs refused the job behind the prelude"
if grep -q 'setpagedevice failed, retrying one value at a time.' <<<"$log"; then
  fail "the device took the fallback: $log"
fi
grep -q '^TVKLOG tavik\$MediaInputTray ' <<<"$log" || fail "no tray request: $log"
grep -q '^TVKLOG setpagedevice TvkMediaInputTray ' <<<"$log" || fail "the tray is not in the combined request: $log"
sizes="$(grep '^TVKLOG page ' <<<"$log")"
[ "$sizes" = "$(printf 'TVKLOG page 1 595 842\nTVKLOG page 2 595 842')" ] || fail "page sizes behind the prelude: $sizes"

# A plain interpreter lacks the device's tray procedure: the fallback runs,
# says so, and both pages still print.
out="$(gs_run -sDEVICE=txtwrite -sOutputFile=- job.prn 2>&1)" || fail "gs without the prelude failed: $out"
grep -q 'setpagedevice failed, retrying one value at a time.' <<<"$out" || fail "no fallback without the prelude: $out"
for i in 1 2; do
  grep -q "Page $i of 2" <<<"$out" || fail "page $i's text is missing without the prelude: $out"
done
exit 0
