#!/usr/bin/env bash
# End-to-end: tavik-host print runs whole jobs through the core PostScript
# driver and the rendering plug-in; Ghostscript reads the streams (page
# texts, page count), the device prelude logs their page sizes, psselect
# takes one page out by its DSC structure; bad input gets one line and
# status 1.
set -euo pipefail
host="$1"
prelude="$2"
fixtures="$3"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "print.sh: $*" >&2; exit 1; }
for tool in gs psselect; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"

# Three pages on A4: three page texts, three pages, each 595 by 842.
"$host" print --pages 3 tkdv-media-size-option=iso-a4 -o job.prn >summary.txt
grep -Eq '^job [0-9]+: 3 pages, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt)"
texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- job.prn)" || fail "gs txtwrite failed"
for i in 1 2 3; do
  grep -q "Page $i of 3" <<<"$texts" || fail "page $i's text is missing: $texts"
done
pages="$(gs_run -sDEVICE=bbox job.prn 2>&1 | grep -c '^%%BoundingBox:')"
[ "$pages" = 3 ] || fail "bbox counts $pages pages"
sizes="$(gs_run -sDEVICE=nullpage "$prelude" job.prn | grep '^TVKLOG page ')"
[ "$sizes" = "$(printf 'TVKLOG page 1 595 842\nTVKLOG page 2 595 842\nTVKLOG page 3 595 842')" ] ||
  fail "A4 page sizes: $sizes"

# psselect keeps page 2 alone.
psselect -q -p2 job.prn page2.ps
texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- page2.ps)" || fail "gs refused the selected page"
grep -q "Page 2 of 3" <<<"$texts" || fail "page 2 is not what psselect kept: $texts"
if grep -q -e "Page 1 of 3" -e "Page 3 of 3" <<<"$texts"; then fail "psselect kept other pages: $texts"; fi

# Letter: 612 by 792; without -o the stream goes to standard output and the
# summary to standard error.
"$host" print --pages 1 tkdv-media-size-option=na-letter >letter.prn 2>summary.txt
grep -Eq '^job [0-9]+: 1 pages, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt)"
sizes="$(gs_run -sDEVICE=nullpage "$prelude" letter.prn | grep '^TVKLOG page ')"
[ "$sizes" = "TVKLOG page 1 612 792" ] || fail "Letter page size: $sizes"

# A DSC document's pages through the pass-through escape; its title names
# the job.
"$host" print --document "$fixtures/twopages.ps" -o doc.prn >/dev/null
texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- doc.prn)" || fail "gs refused the document's job"
grep -q "Fixture first page" <<<"$texts" && grep -q "Fixture second page" <<<"$texts" ||
  fail "the document's pages are missing: $texts"
pages="$(gs_run -sDEVICE=bbox doc.prn 2>&1 | grep -c '^%%BoundingBox:')"
[ "$pages" = 2 ] || fail "the document's job has $pages pages"
grep -q '^%%Title: Quarterly figures' doc.prn || fail "the job is not named after the document"

# A title with control characters reaches the DSC comments without them.
printf '%%!PS-Adobe-3.0\n%%%%Title: evil\r%%%%Pages: 9\033x\n%%%%Page: 1 1\n(x) show showpage\n' >hostile.ps
"$host" print --document hostile.ps -o hostile.prn >/dev/null
title="$(grep -a '^%%Title:' hostile.prn)"
[ "$(grep -ac '^%%Pages: 9' hostile.prn)" = 0 ] || fail "the title forged a DSC line"
if LC_ALL=C grep -q $'[\x01-\x08\x0b\x0c\x0e-\x1f]' <<<"$title"; then fail "control characters in: $title"; fi

# Bad input: one line on standard error, status 1, no job stream.
printf 'not PostScript\n' >plain.txt
check_refused() {
  local name="$1"; shift
  if "$host" print "$@" -o refused.prn >out.txt 2>err.txt; then fail "$name was accepted"; fi
  [ "$(wc -l <err.txt)" = 1 ] || fail "$name: not one line: $(cat err.txt)"
  [ ! -s out.txt ] || fail "$name wrote to standard output"
}
check_refused "a file without %!PS" --document plain.txt
check_refused "a missing document" --document "$TAVIK_ROOT/absent.ps"
check_refused "a document without pages" --document "$prelude"
check_refused "an unknown setting" tkdv-no-such-setting=1
check_refused "an unknown paper" tkdv-media-size-option=no-such-paper
check_refused "zero pages" --pages 0
check_refused "a page count that is no number" --pages 3x
echo "print.sh: ok"
