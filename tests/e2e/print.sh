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

# The job's stream leaves the spool folder once it has gone out; a file that
# a crashed run left there (of no job) goes when the next run starts its job.
[ -z "$(find spool -name '*.spl')" ] || fail "the job's file stayed: $(find spool -name '*.spl')"
printf 'left behind' >spool/999999.spl
"$host" print -o again.prn >/dev/null || fail "the second job failed"
[ -z "$(find spool -name '*.spl')" ] || fail "files stayed in the spool folder: $(find spool -name '*.spl')"

# The first job adds its printer to the print system: the printer's
# initialisation publishes its default DEVMODE (entry 25 = 1, entry 19 its
# colour-management method), which the job starts from; the user-interface
# plug-in validates the job's settings once at the start of its stream and
# lets them go after the job's ticket. A later job starts from the same
# default, and tavik-host devmode shows it.
installed="$TAVIK_ROOT/installed"
mkdir "$installed"
for run in first second; do
  TAVIK_ROOT="$installed" TAVIK_TRACE=stderr "$host" print --pages 2 -o "$run.prn" >summary.txt 2>trace.txt ||
    fail "the $run job on the installed printer failed"
  grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "$run job's summary: $(cat summary.txt)"
  [ "$(grep -c "^tavik-host: the DEVMODE starts from the printer's global default$" trace.txt)" = 1 ] ||
    fail "the $run job did not start from the published default"
  marks="$(grep -E "^RenPS: the (user-interface plug-in validated|validated settings are let go)" trace.txt |
    cut -c1-24 | tr '\n' ';')"
  [ "$marks" = "RenPS: the user-interfac;RenPS: the validated set;" ] ||
    fail "the $run job's validated settings: $marks"
  [ "$(gs_run -sDEVICE=bbox "$run.prn" 2>&1 | grep -c '^%%BoundingBox:')" = 2 ] || fail "the $run job's pages"
done
TAVIK_ROOT="$installed" "$host" devmode >published.txt || fail "tavik-host devmode failed on the installed printer"
grep -qx 'entry 25 1' published.txt || fail "the published default has no entry 25 = 1: $(grep '^entry' published.txt)"
icm="$(sed -n 's/^dmICMMethod=//p' published.txt)"
grep -qx "entry 19 $icm" published.txt || fail "entry 19 is not dmICMMethod $icm: $(grep '^entry' published.txt)"

# psselect keeps page 2 alone.
psselect -q -p2 job.prn page2.ps
texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- page2.ps)" || fail "gs refused the selected page"
grep -q "Page 2 of 3" <<<"$texts" || fail "page 2 is not what psselect kept: $texts"
if grep -q -e "Page 1 of 3" -e "Page 3 of 3" <<<"$texts"; then fail "psselect kept other pages: $texts"; fi

# Letter: 612 by 792; without -o the stream goes to standard output and the
# summary to standard error.
"$host" print --pages 1 tkdv-media-size-option=na-letter >letter.prn 2>summary.txt
grep -Eq '^job [0-9]+: 1 page, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt)"
sizes="$(gs_run -sDEVICE=nullpage "$prelude" letter.prn | grep '^TVKLOG page ')"
[ "$sizes" = "TVKLOG page 1 612 792" ] || fail "Letter page size: $sizes"

# A print ticket becomes the job's DEVMODE through the print-ticket
# provider: its paper is each page's size, in either direction.
psf=http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework
psk=http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords
write_ticket() {
  cat >"$1" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<psf:PrintTicket version="1" xmlns:psf="$psf" xmlns:psk="$psk">
 <psf:Feature name="psk:PageMediaSize"><psf:Option name="psk:$2"/></psf:Feature>
</psf:PrintTicket>
XML
}
for paper in "ISOA4 595 842" "NorthAmericaLetter 612 792"; do
  set -- $paper
  write_ticket "ticket-$1.xml" "$1"
  "$host" print --ticket "ticket-$1.xml" --pages 2 -o "ticket-$1.prn" >summary.txt || fail "the $1 ticket was refused"
  grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt)"
  sizes="$(gs_run -sDEVICE=nullpage "$prelude" "ticket-$1.prn" | grep '^TVKLOG page ')"
  [ "$sizes" = "$(printf 'TVKLOG page 1 %s %s\nTVKLOG page 2 %s %s' "$2" "$3" "$2" "$3")" ] ||
    fail "$1 ticket's page sizes: $sizes"
done
printf '<?xml version="1.0"?>\n<!DOCTYPE x [<!ENTITY e "e">]>\n<psf:PrintTicket xmlns:psf="%s">&e;</psf:PrintTicket>\n' \
  "$psf" >hostile-ticket.xml
printf '<?xml version="1.0"?>\n<psf:PrintCapabilities xmlns:psf="%s"/>\n' "$psf" >not-ticket.xml
printf '<psf:PrintTicket' >broken-ticket.xml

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

# TAVIK_PRODUCT picks the printer's fixture product; a job prints under
# each (on the printer installed anew for it), and the rendering plug-in's
# trace names the product it took. The last is the default product, which
# the refusals below find the printer installed for.
for product in "tamarack TMR7 8430" "quilln QLN6 8432" "basalt BSL8 8433" \
  "obelisk OBL9 8434" "ludgate LDG4 11159" "tkpt TKPT1 8431" "halcyon HLC5 8431"; do
  set -- $product
  TAVIK_PRODUCT="$1" TAVIK_TRACE=stderr "$host" print --pages 2 -o "product-$1.prn" >summary.txt 2>trace.txt ||
    fail "TAVIK_PRODUCT=$1: the job failed: $(grep -v '^\*' trace.txt | tail -3)"
  grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "TAVIK_PRODUCT=$1: summary: $(cat summary.txt)"
  grep -q "RenPS: the job's product is $2 (.*), controller family $3\$" trace.txt ||
    fail "TAVIK_PRODUCT=$1: the job took another product: $(grep "job's product" trace.txt)"
  texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- "product-$1.prn")" || fail "TAVIK_PRODUCT=$1: gs refused the job"
  grep -q "Page 2 of 2" <<<"$texts" || fail "TAVIK_PRODUCT=$1: page 2's text is missing: $texts"
  pages="$(gs_run -sDEVICE=bbox "product-$1.prn" 2>&1 | grep -c '^%%BoundingBox:')"
  [ "$pages" = 2 ] || fail "TAVIK_PRODUCT=$1: bbox counts $pages pages"
done

# Bad input: one line on standard error, status 1, no job stream; where
# $want is set, that line. Nobody is there to answer a prompt.
printf 'not PostScript\n' >plain.txt
check_refused() {
  local name="$1"; shift
  if "$host" print "$@" -o refused.prn </dev/null >out.txt 2>err.txt; then fail "$name was accepted"; fi
  [ "$(wc -l <err.txt)" = 1 ] || fail "$name: not one line: $(cat err.txt)"
  [ -z "${want:-}" ] || grep -qxF "$want" err.txt || fail "$name: $(cat err.txt)"
  [ ! -s out.txt ] || fail "$name wrote to standard output"
}
check_refused "a file without %!PS" --document plain.txt
check_refused "a missing document" --document "$TAVIK_ROOT/absent.ps"
check_refused "a document without pages" --document "$prelude"
check_refused "an unknown setting" tkdv-no-such-setting=1
check_refused "an unknown paper" tkdv-media-size-option=no-such-paper
check_refused "zero pages" --pages 0
check_refused "a page count that is no number" --pages 3x
check_refused "a ticket with entities" --ticket hostile-ticket.xml
check_refused "a document that is no ticket" --ticket not-ticket.xml
check_refused "a ticket that is no XML" --ticket broken-ticket.xml
check_refused "a missing ticket" --ticket "$TAVIK_ROOT/absent.xml"
check_refused "a ticket and settings" --ticket ticket-ISOA4.xml tkdv-media-size-option=na-letter
TAVIK_PRODUCT=no-such-family check_refused "a product of no fixture"
# The driver cancels a secure job whose passcode prompt nobody answers,
# and the line says why (on a printer installed for that product before,
# so that the line is the command's only one).
TAVIK_PRODUCT=halcyon-secure "$host" options >/dev/null 2>&1 || fail "options on halcyon-secure failed"
TAVIK_PRODUCT=halcyon-secure want="tavik-host print: the job was cancelled: the secure-print job needs a passcode \
and none was given (nobody answered its prompt; TAVIK_PROMPT_ANSWERS names a file of answers)" \
  check_refused "a secure job without a passcode" tkdv-job-type=secure-print
# A tray is the job's tray with or without its collection, and in the job's
# effective collection; one the printer does not offer (its settings and
# options say so, and its driver knows no bin of it) is refused, never
# printed from the automatic tray without a word. The automatic tray prints.
# (The printer is installed for the default product again first.)
"$host" options >/dev/null 2>&1 || fail "options on the default product failed"
if "$host" settings values media-col/input-tray >values.txt 2>&1; then
  fail "the settings offer trays the printer's driver does not know: $(cat values.txt)"
fi
"$host" options >options.txt || fail "options failed"
for tray in input-tray media-col/input-tray tkdv-effective-col/media-col/input-tray; do
  grep -qxF "$tray: *automatic" options.txt || fail "options offers other trays: $(grep "^$tray:" options.txt)"
done
for tray in input-tray=bypass-tray media-col/input-tray=bypass-tray input-tray=top \
  tkdv-effective-col/media-col/input-tray=bypass-tray; do
  want="tavik-host print: $tray: the printer offers no such tray, and its driver would print the job from the \
automatic tray" check_refused "the tray $tray" "$tray"
  [ ! -e refused.prn ] || fail "the refused $tray job left its file"
done
want='tavik-host print: unknown value "tray-9" for "media-col/input-tray"; allowed: automatic, top, middle, bypass-tray' \
  check_refused "a tray of no name" input-tray=tray-9
for tray in input-tray=automatic tkdv-effective-col/media-col/input-tray=automatic; do
  "$host" print "$tray" -o automatic.prn >/dev/null || fail "the automatic tray $tray was refused"
  grep -q 'TvkInputSlot Auto_Select' automatic.prn || fail "the automatic tray's job ($tray) asks for another tray"
done
# The name older drivers' settings gave the job's tray is no setting a
# person makes: print, devmode, printticket and sheets refuse it with the
# name to use, and options does not offer it.
grep -q '^tkdv-input-tray-no-parent-deprecated:' options.txt && fail "options offers the older drivers' tray name"
older='unknown keyword "tkdv-input-tray-no-parent-deprecated" (older drivers'"'"' name of the job'"'"'s tray: use "input-tray")'
for value in tray-1 automatic; do
  want="tavik-host print: $older" check_refused "the older tray name" "tkdv-input-tray-no-parent-deprecated=$value"
  [ ! -e refused.prn ] || fail "the refused older tray name left its job"
  for command in devmode printticket sheets; do
    if "$host" "$command" "tkdv-input-tray-no-parent-deprecated=$value" >out.txt 2>err.txt; then
      fail "$command took the older tray name"
    fi
    [ "$(cat err.txt)" = "tavik-host $command: $older" ] || fail "$command's refusal of the older tray name: $(cat err.txt)"
  done
done
echo "print.sh: ok"
