#!/usr/bin/env bash
# End-to-end: jobs of the tamarack fixture product and of the family's
# universal configuration.
# - A document titled by a word processor, its own title holding an
#   unbalanced parenthesis: under the device prelude the device logs the
#   user's name and the job's name (without the word processor's prefix)
#   each as one string; the job patch stands at the defaults in its own
#   stopped frame; the page device gets A4; Ghostscript renders every page.
# - Secure jobs with a 4- and a 6-character password: the device gets job
#   type 3 with the password right-aligned in its zero-filled field and the
#   job name; without the device's procedure set no page is printed.
# - The universal configuration: one block of plain page-device requests.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "tamarack.sh: $*" >&2; exit 1; }
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs it)"
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"

cat >report.ps <<'PS'
%!PS-Adobe-3.0
%%Title: Microsoft Word - Report (final.docx
%%Pages: 2
%%EndComments
%%BeginProlog
/report$show { /Helvetica findfont 24 scalefont setfont 72 700 moveto show } bind def
%%EndProlog
%%Page: 1 1
(Report first page) report$show
showpage
%%Page: 2 2
(Report second page) report$show
showpage
%%Trailer
%%EOF
PS

# ---- The document's job ----
TAVIK_PRODUCT=tkdv-tamarack "$host" print --document report.ps tkdv-media-size-option=iso-a4 attributes-charset=utf-8 \
  -o report.prn >summary.txt || fail "the document's job failed: $(cat summary.txt)"
log="$(gs_run -sDEVICE=nullpage "$prelude" report.prn)" || fail "gs refused the job under the prelude: $log"
grep -qxF 'TVKLOG RRCustomProcs logjobname (Report (final.docx)' <<<"$log" ||
  fail "the device did not log the job's name as one string: $(grep RRCustomProcs <<<"$log")"
grep -qxF 'TVKLOG RRCustomProcs logfilename (Report (final.docx)' <<<"$log" ||
  fail "the device did not log the file's name: $(grep RRCustomProcs <<<"$log")"
grep -Eqx 'TVKLOG RRCustomProcs logusername \([^()]+\)' <<<"$log" ||
  fail "the device did not log the user's name: $(grep RRCustomProcs <<<"$log")"
grep -qx 'TVKLOG RRCustomProcs logjobinfo' <<<"$log" || fail "the device was not asked to log the job"
grep -qx 'TVKLOG setpagedevice PageSize \[595 842\]' <<<"$log" || fail "the page device did not get A4"
[ "$(grep -c '^TVKLOG page [12] 595 842$' <<<"$log")" = 2 ] || fail "pages: $(grep '^TVKLOG page' <<<"$log")"

# The job patch: at the defaults, in its own frame, ahead of the set-up.
python3 - report.prn <<'PY' || fail "the job patch is not where it belongs"
import sys
data = open(sys.argv[1], "rb").read()
start = data.index(b"[{\r\n%%BeginFeature: *JobPatchFile 1\r\n")
end = data.index(b"%%EndFeature\r\n} stopped cleartomark\r\n", start)
defaults = data.index(b"%%BeginDefaults")
assert defaults < start, "the job patch comes before the defaults"
assert start < data.index(b"%%BeginSetup"), "the job patch comes after the set-up"
assert data.index(b"tavik$setpagedevice", end) > end
PY

# Ghostscript alone renders both pages: the names' snippets ask for the
# device's procedures only where it has them.
texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- report.prn)" || fail "plain gs refused the job"
for page in first second; do
  grep -q "Report $page page" <<<"$texts" || fail "the $page page's text is missing: $texts"
done
pages="$(gs_run -sDEVICE=bbox report.prn 2>&1 | grep -c '^%%BoundingBox:')"
[ "$pages" = 2 ] || fail "bbox counts $pages pages"

# ---- Secure jobs ----
for case in "1234:1234" "123456:123456"; do
  password="${case%%:*}"
  field="${case##*:}"
  TAVIK_PRODUCT=tkdv-tamarack "$host" print --pages 2 tkdv-media-size-option=iso-a4 \
    tkdv-job-password-override="$password" -o secure.prn >summary.txt || fail "the secure job failed"
  log="$(gs_run -sDEVICE=nullpage "$prelude" secure.prn)" || fail "gs refused the secure job: $log"
  grep -Eqx "TVKLOG RRCustomProcs setjobtype \(${field}[^()]*\) 3" <<<"$log" ||
    fail "the device did not get the secure job type with $password: $(grep RRCustomProcs <<<"$log")"
  [ "$(grep -c '^TVKLOG page ' <<<"$log")" = 2 ] || fail "the device printed $(grep -c '^TVKLOG page ' <<<"$log") pages"
  # Without the procedure set the job is read away: no page at all.
  pages="$(gs_run -sDEVICE=bbox secure.prn 2>&1 | grep -c '^%%BoundingBox:' || true)"
  [ "$pages" = 0 ] || fail "a plain interpreter printed $pages pages of the secure job"
done

# ---- The universal configuration ----
TAVIK_PRODUCT=universal "$host" print --pages 2 tkdv-media-size-option=iso-a4 -o universal.prn >summary.txt ||
  fail "the universal job failed"
grep -q '% \*Basic PostScript Commands' universal.prn || fail "the universal job has no basic block"
if grep -q 'tavik\$pagedevice\|RRCustomProcs' universal.prn; then fail "the universal job uses the device's own procedures"; fi
log="$(gs_run -sDEVICE=nullpage "$prelude" universal.prn)" || fail "gs refused the universal job: $log"
grep -qx 'TVKLOG setpagedevice PageSize \[595 842\]' <<<"$log" || fail "the universal job did not ask for A4"
[ "$(grep -c '^TVKLOG page [12] 595 842$' <<<"$log")" = 2 ] || fail "universal pages: $(grep '^TVKLOG page' <<<"$log")"
echo "tamarack.sh: ok"
