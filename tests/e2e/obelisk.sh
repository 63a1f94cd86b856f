#!/usr/bin/env bash
# End-to-end: a job of the obelisk fixture product with automatic colour
# adjustment. Its OID job comments stand at the start of the stream, ahead
# of the PostScript header; under the device prelude the colour correction
# sets the automatic transform and the combined page-device request sets
# the page size, without falling back; plain Ghostscript takes the
# fallback and still renders both pages.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "obelisk.sh: $*" >&2; exit 1; }
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs it)"
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"

# The job asks for colour itself: it starts from the default DEVMODE that
# the printer's installation published, whose colour mode is the
# installation's.
TAVIK_PRODUCT=tkdv-obelisk "$host" print --pages 2 color-adjustment-set=automatic tkdv-ms-icm-method=ms-device \
  tkdv-ms-color-mode=color tkdv-media-size-option=iso-a4 -o job.prn >summary.txt
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt)"

# The comments come before the PostScript header, in this order.
start="$(sed -n '1,/^%!PS-Adobe-3.0/p' job.prn | tr -d '\r')"
expected=(
  '^%%OID_ATT_JOB_OWNER "[^"]*"$'
  '^%%OID_ATT_JOB_NAME "tavik-host print"$'
  '^%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_[A-Z]*;$'
  '^%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;$'
)
last=0
for pattern in "${expected[@]}"; do
  line="$(grep -nE "$pattern" <<<"$start" | head -1 | cut -d: -f1)"
  [ -n "$line" ] || fail "no line like $pattern at the start: $start"
  [ "$line" -gt "$last" ] || fail "$pattern is out of order: $start"
  last="$line"
done

log="$(gs_run -sDEVICE=nullpage "$prelude" job.prn)" || fail "gs refused the job under the prelude: $log"
grep -qx 'TVKLOG put tavik$VirtualColorDevice ColorTransform /Automatic' <<<"$log" ||
  fail "the prelude saw no automatic colour transform: $log"
grep -qx 'TVKLOG setpagedevice PageSize \[595 842\]' <<<"$log" || fail "no page size request of A4: $log"
if grep -q 'setpagedevice failed' <<<"$log"; then fail "the combined request fell back under the prelude"; fi
[ "$(grep -c '^TVKLOG page [12] 595 842$' <<<"$log")" = 2 ] || fail "pages: $(grep '^TVKLOG page' <<<"$log")"

texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- job.prn)" || fail "plain gs refused the job"
for i in 1 2; do
  grep -q "Page $i of 2" <<<"$texts" || fail "page $i's text is missing: $texts"
done
echo "obelisk.sh: ok"
