#!/usr/bin/env bash
# End-to-end: jobs of the halcyon fixture products. The default product's
# OID job comments stand at the start of the PostScript, ahead of its
# header; under the device prelude the page-size feature asks for A4 and
# both pages print at that size. The job-attribute model carries the same
# facts as "@PJL COMMENT OID_ATT_" lines between the header's begin and end
# markers, followed by the switch to PostScript; its two-sided printing,
# page delivery and output bin reach the device, and its print quality
# becomes the device's print mode.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "halcyon.sh: $*" >&2; exit 1; }
for tool in gs python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"

"$host" print --pages 2 tkdv-media-size-option=iso-a4 -o job.prn >summary.txt || fail "the job failed"
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt)"

# The comments come after the stream's own "%!PS" and before the header.
start="$(sed -n '/^%!PS$/,/^%!PS-Adobe-3.0/p' job.prn | tr -d '\r')"
[ -n "$start" ] || fail "no PostScript start ahead of the header"
expected=(
  '^%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;$'
  '^%%OID_ATT_JOB_OWNER "[^"]*"$'
  '^%%OID_ATT_JOB_NAME "tavik-host print"$'
  '^%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;$'
  '^%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_(PORTRAIT|LANDSCAPE);$'
  '^%%TVKend$'
)
last=0
for pattern in "${expected[@]}"; do
  line="$(grep -nE "$pattern" <<<"$start" | head -1 | cut -d: -f1)"
  [ -n "$line" ] || fail "no line like $pattern at the start: $start"
  [ "$line" -gt "$last" ] || fail "$pattern is out of order: $start"
  last="$line"
done
# The driver information opens the header's injected comments.
after="$(sed -n '/^%%PageOrder:/{n;p;q}' job.prn | tr -d '\r')"
[[ "$after" == '%%DriverName: '* ]] || fail "the header comments start with: $after"

log="$(gs_run -sDEVICE=nullpage "$prelude" job.prn)" || fail "gs refused the job under the prelude: $log"
for line in 'TVKLOG setpagedevice PageSize [595 842]' 'TVKLOG setpagedevice HWResolution [600 600]' \
  'TVKLOG setpagedevice Duplex false' 'TVKLOG setpagedevice Staple 0' \
  'TVKLOG setpagedevice PostRenderingEnhanceDetails.TonerSaver 0' 'TVKLOG setpagedevice MediaPosition 0'; do
  grep -qxF "$line" <<<"$log" || fail "the prelude did not see \"$line\": $log"
done
[ "$(grep -c '^TVKLOG page [12] 595 842$' <<<"$log")" = 2 ] || fail "pages: $(grep '^TVKLOG page' <<<"$log")"
texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- job.prn)" || fail "plain gs refused the job"
for i in 1 2; do
  grep -q "Page $i of 2" <<<"$texts" || fail "page $i's text is missing: $texts"
done

# The job-attribute model: the facts are PJL comment lines of the header.
TAVIK_PRODUCT=halcyon-jobattr "$host" print --pages 2 tkdv-media-size-option=iso-a4 sides=two-sided-long-edge \
  page-delivery=reverse-order-face-up output-bin=stacker print-quality-level=enhanced -o attr.prn >summary.txt || fail "the job-attribute job failed"
python3 - attr.prn <<'PY' || fail "the job-attribute header is not as expected"
import re, sys
data = open(sys.argv[1], "rb").read()
head = data[:data.index(b"%!PS")]
lines = head.split(b"\n")
begin = lines.index(b"@PJL COMMENT TVKbegin") if b"@PJL COMMENT TVKbegin" in lines else None
if begin is None:
    # The marker continues the job-name line.
    begin = next(i for i, l in enumerate(lines) if l.endswith(b"@PJL COMMENT TVKbegin"))
end = lines.index(b"@PJL COMMENT TVKend")
between = lines[begin + 1:end]
assert between, head
for line in between:
    assert line.startswith(b"@PJL COMMENT OID_ATT_"), line
wanted = [rb'^@PJL COMMENT OID_ATT_JOB_OWNER "[^"]*"$', rb'^@PJL COMMENT OID_ATT_JOB_NAME "tavik-host print"$',
          rb'^@PJL COMMENT OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_(PORTRAIT;|LANDSCAPE)$']
for pattern in wanted:
    assert any(re.match(pattern, line) for line in between), (pattern, between)
assert lines[end + 1] == b"@PJL ENTER LANGUAGE = POSTSCRIPT", lines[end + 1]
assert lines[end + 2] == b"", lines[end + 2:]
assert b"%%OID_ATT_" not in data, "a comment line of the other dialect"
PY
log="$(gs_run -sDEVICE=nullpage "$prelude" attr.prn)" || fail "gs refused the job-attribute job: $log"
for line in 'TVKLOG setpagedevice Duplex true' 'TVKLOG setpagedevice Tumble false' \
  'TVKLOG setpagedevice OutputFaceUp true' 'TVKLOG setpagedevice OutputType (Stacker)' \
  'TVKLOG userdict X_PrintMode /X_Premium'; do
  grep -qxF "$line" <<<"$log" || fail "the prelude did not see \"$line\": $log"
done
[ "$(grep -c '^TVKLOG page [12] 595 842$' <<<"$log")" = 2 ] || fail "pages: $(grep '^TVKLOG page' <<<"$log")"
echo "halcyon.sh: ok"
