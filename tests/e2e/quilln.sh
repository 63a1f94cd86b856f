#!/usr/bin/env bash
# End-to-end: jobs of the quilln fixture product, a print server that reads
# the job's ticket. Without the ticket the stream asks for the job's three
# copies in a non-PPD feature, and Ghostscript, one file per page, writes
# six pages; the driver information opens the header's injected comments;
# a two-sided job asks the device for duplex.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "quilln.sh: $*" >&2; exit 1; }
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs it)"
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"

TAVIK_PRODUCT=tkdv-quilln "$host" print --pages 2 copies=3 tkdv-print-tkif=false tkdv-media-size-option=iso-a4 \
  -o job.prn >summary.txt || fail "the job failed"
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt)"
stream="$(tr -d '\r' <job.prn)"
grep -qxF '%%BeginNonPPDFeature: *NumCopies 3' <<<"$stream" || fail "no copy-count feature of 3"
grep -A1 -xF '%%BeginNonPPDFeature: *NumCopies 3' <<<"$stream" | tail -1 |
  grep -qxF '3 /languagelevel where {pop languagelevel}{1} ifelse' || fail "the count does not stand in front of the code"
after="$(sed -n '/^%%PageOrder:/{n;p;q}' <<<"$stream")"
[[ "$after" == '%%DriverName: '* ]] || fail "the header comments start with: $after"
grep -qF '%%BeginFeature: *PageSize ' <<<"$stream" || fail "no page-size feature"

mkdir pages
gs_run -sDEVICE=png16m -r24 -sOutputFile=pages/page%03d.png job.prn || fail "gs refused the job"
[ "$(find pages -name 'page*.png' | wc -l)" = 6 ] || fail "pages written: $(ls pages)"
log="$(gs_run -sDEVICE=nullpage "$prelude" job.prn)" || fail "gs refused the job under the prelude: $log"
grep -qxF 'TVKLOG setpagedevice NumCopies 3' <<<"$log" || fail "the prelude saw no request of 3 copies: $log"
grep -qxF 'TVKLOG setpagedevice PageSize [595 842]' <<<"$log" || fail "no page size request of A4: $log"

TAVIK_PRODUCT=tkdv-quilln "$host" print --pages 2 sides=two-sided-short-edge -o duplex.prn >summary.txt ||
  fail "the two-sided job failed"
grep -qaF '%%BeginFeature: *Duplex TwoSidedShortEdge' duplex.prn || fail "no duplex feature"
log="$(gs_run -sDEVICE=nullpage "$prelude" duplex.prn)" || fail "gs refused the two-sided job: $log"
grep -qxF 'TVKLOG setpagedevice Tumble true' <<<"$log" || fail "the prelude saw no short-edge duplex: $log"

echo "quilln.sh: ok"
