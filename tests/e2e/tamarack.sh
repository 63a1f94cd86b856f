#!/usr/bin/env bash
# End-to-end: jobs of the tamarack fixture product and of the family's
# universal configuration.
# - A document titled by a word processor, its own title holding an
#   unbalanced parenthesis: under the device prelude the device logs the
#   user's name and the job's name (without the word processor's prefix)
#   each as one string; the job patch stands at the defaults in its own
#   stopped frame; the page device gets A4; Ghostscript renders every page.
# - The universal configuration: one block of plain page-device requests.
# - A secure job of the product that holds secure jobs for a passcode of 4
#   digits: the device is asked to hold it (job type 3) under the passcode
#   typed at the prompt, followed by the job's name, and prints its pages;
#   a device without the family's procedures reads the held job away.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
answers_dir="$(mktemp -d)"
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir"' EXIT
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
TAVIK_PRODUCT=tkdv-tamarack "$host" print --document report.ps tkdv-media-size-option=iso-a4 \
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

# ---- The universal configuration ----
TAVIK_PRODUCT=universal "$host" print --pages 2 tkdv-media-size-option=iso-a4 -o universal.prn >summary.txt ||
  fail "the universal job failed"
grep -q '% \*Basic PostScript Commands' universal.prn || fail "the universal job has no basic block"
if grep -q 'tavik\$pagedevice\|RRCustomProcs' universal.prn; then fail "the universal job uses the device's own procedures"; fi
log="$(gs_run -sDEVICE=nullpage "$prelude" universal.prn)" || fail "gs refused the universal job: $log"
grep -qx 'TVKLOG setpagedevice PageSize \[595 842\]' <<<"$log" || fail "the universal job did not ask for A4"
[ "$(grep -c '^TVKLOG page [12] 595 842$' <<<"$log")" = 2 ] || fail "universal pages: $(grep '^TVKLOG page' <<<"$log")"

# ---- The secure job ----
printf '4827\n' >"$answers_dir/answers"
chmod 600 "$answers_dir/answers"
TAVIK_PRODUCT=tamarack-secure TAVIK_PROMPT_ANSWERS="$answers_dir/answers" setsid -w "$host" print --pages 2 \
  tkdv-job-type=secure-print -o secure.prn </dev/null >summary.txt 2>errors.txt ||
  fail "the secure job failed: $(cat errors.txt)"
if grep -qF cancelled errors.txt; then fail "the secure job was cancelled: $(cat errors.txt)"; fi
log="$(gs_run -sDEVICE=nullpage "$prelude" secure.prn)" || fail "gs refused the secure job under the prelude: $log"
grep -qxF 'TVKLOG RRCustomProcs setjobtype (4827tavik-host print) 3' <<<"$log" ||
  fail "the device was not asked to hold the job for its passcode: $(grep -E 'RRCustomProcs|Error' <<<"$log")"
[ "$(grep -c '^TVKLOG RRCustomProcs setjobtype ' <<<"$log")" = 1 ] || fail "the job type was set more than once"
[ "$(grep -c '^TVKLOG page [12] ' <<<"$log")" = 2 ] || fail "secure pages: $(grep '^TVKLOG page' <<<"$log")"
pages="$(gs_run -sDEVICE=bbox secure.prn 2>&1 | grep -c '^%%BoundingBox:' || true)"
[ "$pages" = 0 ] || fail "a device without the family's procedures printed $pages pages of the held job"
echo "tamarack.sh: ok"
