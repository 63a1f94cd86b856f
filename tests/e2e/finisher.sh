#!/usr/bin/env bash
# End-to-end: the fixture product whose finisher staples (tamarack-finisher).
# - A job with two staples chosen through the driver's stapling feature:
#   under the device prelude the device is asked to staple (the family's
#   staple request, dual mode, to the finisher bin) and prints both pages.
#   One staple top left on portrait A4 goes in the front corner (mode 0),
#   on the command's own printer and on one installed for a device;
#   a position the family's request cannot name (one staple top right, two
#   staples on the right) is not offered: print, devmode and printticket
#   refuse it in one line rather than print the job unstapled.
# - A print ticket's staple reaches the DEVMODE and comes back into the
#   ticket; printed, the device is asked to staple; the stapling keyword
#   gives the ticket its staple; the capabilities name the finisher's
#   positions, and a ticket's position they do not name comes back as none:
#   printed, the job goes out unstapled and print says which position it
#   dropped and why.
# - The settings API: the device's staple ability (its own setting, the
#   helper among the keywords listed, DeviceCapabilities' staple answer),
#   the stapling helper's values (none the family cannot staple), a value
#   written and read back in a later session, "no-staple" taking it out, a
#   position not offered refused, a C caller on the slots (24: the
#   finishers that staple), the product's constraint on two staples and
#   the sides.
# - tavik-host constraints on the product's constraint file: no staples on
#   small paper or in a booklet, two staples on the binding edge.
set -euo pipefail
host="$1"
prelude="$2"
caller="$3"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "finisher.sh: $*" >&2; exit 1; }
for tool in gs python3 xmllint; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
export TAVIK_PRODUCT=tamarack-finisher
cd "$TAVIK_ROOT"
gs_log() { gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$prelude" "$1"; }

# ---- A stapled job ----
"$host" print --pages 2 tkdv-ui-finshing-simple-staple=tkdv-28 tkdv-media-size-option=iso-a4 -o staple.prn \
  >summary.txt 2>errors.txt || fail "the stapled job failed: $(cat errors.txt)"
log="$(gs_log staple.prn)" || fail "gs refused the stapled job under the prelude: $log"
for line in 'TVKLOG setpagedevice Staple 3' 'TVKLOG setpagedevice StapleDetails.StapleMode 2' \
            'TVKLOG setpagedevice OutputType (Finisher Bin)'; do
  grep -qxF "$line" <<<"$log" || fail "the device was not asked for \"$line\": $(grep -i staple <<<"$log")"
done
[ "$(grep -c '^TVKLOG page [12] 595 842$' <<<"$log")" = 2 ] || fail "pages: $(grep '^TVKLOG page' <<<"$log")"
"$host" print --pages 2 tkdv-ui-finshing-1-staple=tkdv-20 -o corner.prn >summary.txt 2>errors.txt ||
  fail "the one-staple job failed: $(cat errors.txt)"
log="$(gs_log corner.prn)" || fail "gs refused the one-staple job under the prelude: $log"
modes="$(grep '^TVKLOG setpagedevice StapleDetails.StapleMode ' <<<"$log" | sort -u)"
[ "$modes" = 'TVKLOG setpagedevice StapleDetails.StapleMode 0' ] ||
  fail "one staple top left on portrait A4 asks for: $(grep -i staple <<<"$log")"
# The same on a printer installed for a device (none answers at the
# address) in a state folder of its own: its default A4 is the standard A4
# there too.
mkdir device
TAVIK_ROOT="$TAVIK_ROOT/device" "$host" device 127.0.0.1:9 install Fin >summary.txt 2>errors.txt ||
  fail "the device's printer: $(cat errors.txt)"
TAVIK_ROOT="$TAVIK_ROOT/device" "$host" print --printer Fin --pages 1 tkdv-ui-finshing-1-staple=tkdv-20 -o device.prn \
  >summary.txt 2>errors.txt || fail "the one-staple job on the device's printer failed: $(cat errors.txt)"
log="$(gs_log device.prn)" || fail "gs refused the device printer's job under the prelude: $log"
modes="$(grep '^TVKLOG setpagedevice StapleDetails.StapleMode ' <<<"$log" | sort -u)"
[ "$modes" = 'TVKLOG setpagedevice StapleDetails.StapleMode 0' ] ||
  fail "one staple top left on the device printer's portrait A4 asks for: $(grep -i staple <<<"$log")"
# Positions the device is never asked for: "setting=value|the offered value".
for case in 'tkdv-ui-finshing-1-staple=tkdv-22|tkdv-20' 'tkdv-ui-finshing-2-staples=tkdv-30|tkdv-28'; do
  setting="${case%|*}"
  offered="${case#*|}"
  said="unknown value \"${setting#*=}\" for \"${setting%=*}\" (did you mean \"$offered\"?); allowed: $offered"
  if "$host" print --pages 2 "$setting" -o refused.prn >summary.txt 2>errors.txt; then
    fail "$setting, which the device is never asked for, was printed"
  fi
  [ "$(cat errors.txt)" = "tavik-host print: $said" ] || fail "print $setting says: $(cat errors.txt)"
  [ ! -e refused.prn ] || fail "the refused $setting left its stream"
  for command in devmode printticket; do
    if "$host" "$command" "$setting" >refused.out 2>errors.txt; then fail "$command took $setting"; fi
    [ "$(cat errors.txt)" = "tavik-host $command: $said" ] || fail "$command $setting says: $(cat errors.txt)"
  done
done

# ---- Print tickets ----
psf=http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework
psk=http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords
ticket() {
  cat <<XML
<?xml version="1.0" encoding="UTF-8"?>
<psf:PrintTicket version="1" xmlns:psf="$psf" xmlns:psk="$psk">
 <psf:Feature name="psk:JobStapleAllDocuments"><psf:Option name="psk:$1"/></psf:Feature>
</psf:PrintTicket>
XML
}
staple_of() {
  xmllint --nonet --xpath \
    "string(//*[local-name()='Feature'][@name='psk:JobStapleAllDocuments']/*[local-name()='Option']/@name)" "$1"
}
ticket StapleDualLeft >left.xml
"$host" printticket --devmode-out left.bin left.xml >left.out.xml || fail "the staple ticket was not converted"
[ "$(staple_of left.out.xml)" = psk:StapleDualLeft ] || fail "the ticket came back with $(staple_of left.out.xml)"
# Two staples at the top are no position of this device: the validated
# ticket says so rather than keep a staple the job would not get.
ticket StapleDualTop >top.xml
"$host" printticket --devmode-out top.bin top.xml >top.out.xml || fail "the top staples' ticket was not converted"
[ "$(staple_of top.out.xml)" = psk:None ] || fail "two staples at the top came back as $(staple_of top.out.xml)"
# Printed, such a ticket's job goes out unstapled, and print says which
# position it dropped and why (as printticket does).
for position in StapleDualTop StapleTopRight Agrafe-en-haut-à-droite; do
  ticket "$position" >dropped.xml
  "$host" print --ticket dropped.xml -o dropped.prn >summary.txt 2>errors.txt ||
    fail "the $position ticket's job failed: $(cat errors.txt)"
  said="tavik-host print: the ticket's staple psk:$position is not among the printer's positions (psk:StapleTopLeft, psk:StapleDualLeft, ns0000:2000): the job is not stapled"
  [ "$(cat errors.txt)" = "$said" ] || fail "print --ticket with $position says: \"$(cat errors.txt)\""
  log="$(gs_log dropped.prn)" || fail "gs refused the $position ticket's job under the prelude: $log"
  grep -qxF 'TVKLOG setpagedevice Staple 0' <<<"$log" || fail "the $position ticket's job: $(grep -i staple <<<"$log")"
done
# A ticket asking for no staple gets what it asks, on this printer and on
# printers that offer no staple positions: print says nothing of stapling.
ticket None >none.xml
for product in tamarack-finisher halcyon tamarack obelisk; do
  TAVIK_ROOT="$TAVIK_ROOT/none-$product" TAVIK_PRODUCT="$product" "$host" print --ticket none.xml -o none.prn \
    >summary.txt 2>errors.txt || fail "the no-staple ticket's job failed on $product: $(cat errors.txt)"
  [ ! -s errors.txt ] || fail "a ticket asking for no staple on $product says: $(cat errors.txt)"
  log="$(gs_log none.prn)" || fail "gs refused the no-staple job of $product under the prelude: $log"
  if grep -q 'TVKLOG setpagedevice Staple [1-9]' <<<"$log"; then fail "the no-staple job of $product staples"; fi
done
"$host" printticket top.xml >/dev/null 2>errors.txt || fail "printticket refused the top staples' ticket"
grep -qxF "tavik-host printticket: the ticket's staple psk:StapleDualTop is not among the printer's positions (psk:StapleTopLeft, psk:StapleDualLeft, ns0000:2000): the job is not stapled" errors.txt ||
  fail "printticket with two staples at the top says: $(cat errors.txt)"
"$host" printticket tkdv-ui-finshing-1-staple=tkdv-20 >corner.xml || fail "the stapling keyword made no ticket"
[ "$(staple_of corner.xml)" = psk:StapleTopLeft ] || fail "one staple top left became $(staple_of corner.xml)"
"$host" printticket --capabilities >caps.xml || fail "no capabilities"
options="$(xmllint --nonet --xpath \
  "//*[local-name()='Feature'][@name='psk:JobStapleAllDocuments']/*[local-name()='Option']/@name" caps.xml |
  tr -s ' ' '\n' | sed -n 's/^name="psk:\(.*\)"$/\1/p' | tr '\n' ' ')"
[ "$options" = "StapleTopLeft StapleDualLeft None " ] ||
  fail "the capabilities' staple options: $options"
"$host" print --ticket left.xml -o ticket.prn >summary.txt 2>errors.txt ||
  fail "the ticket's job failed: $(cat errors.txt)"
log="$(gs_log ticket.prn)" || fail "gs refused the ticket's job under the prelude: $log"
grep -qxF 'TVKLOG setpagedevice Staple 3' <<<"$log" || fail "the ticket's job asks for no staple"
[ ! -s errors.txt ] || fail "the ticket's offered staple was remarked on: $(cat errors.txt)"

# ---- The settings API ----
settings() { "$host" settings "$@"; }
expect() {
  local want="$1"
  shift
  local got
  got="$(settings "$@" 2>&1)" || fail "settings $*: $got"
  [ "$got" = "$want" ] || fail "settings $*: \"$got\", not \"$want\""
}
# The device staples, as its installed finisher does: the driver's own
# staple ability, the keywords the API lists and DeviceCapabilities say so.
expect "tkdv-device-staple=stapling-capable" get tkdv-device-staple
settings list | grep -qx stapling.helper || fail "settings list lacks stapling.helper"
[ "$("$host" devcaps staple 2>/dev/null)" = 1 ] || fail "devcaps staple answers $("$host" devcaps staple 2>&1)"
expect "$(printf '%s\n' no-staple one-staple two-staple four-staple \
  no-staple one-staple-left-corner \
  no-staple two-staple-left)" values stapling.helper
# Both name the same two staples, which read back as the first.
expect applied set stapling.helper=two-staple-left
expect "stapling.helper=two-staple" get stapling.helper
expect applied set stapling.helper=two-staple
expect "stapling.helper=two-staple" get stapling.helper
# A position the device does not offer is refused and changes nothing.
if got="$(settings set stapling.helper=two-staple-top 2>&1)"; then fail "two staples at the top were set: $got"; fi
[ "$got" = "tavik-host settings: set stapling.helper: not supported by this printer (0x80580009)" ] ||
  fail "two staples at the top refused with: $got"
expect "stapling.helper=two-staple" get stapling.helper
# "no-staple" takes the staple out, and it stays out.
expect applied set stapling.helper=no-staple
expect "stapling.helper=no-staple" get stapling.helper
expect applied set stapling.helper=two-staple
libraries="$(dirname "$host")"
preload=()
# A sanitizer build's library needs its runtime loaded first.
if [[ "$(ldd "$libraries/libpanelsC.so")" == *libasan* ]]; then
  preload=(env "LD_PRELOAD=$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)"
           "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0")
fi
answer="$("${preload[@]}" python3 "$caller" stapling "$libraries" "Tavik PostScript Colour" c-class-finisher-advanced)" ||
  fail "the C caller failed: $answer"
[ "$answer" = ok ] || fail "the C caller said $answer"
# The product's constraints act in the driver's model: two staples not on
# the left when the sheets turn on their short edge.
expect applied set sides=two-sided-short-edge
expect "stapling.helper=no-staple" get stapling.helper

# ---- The product's constraint file ----
file="$(find "$TAVIK_ROOT" -name TMR7F.constraints.xml -print -quit)"
[ -n "$file" ] || fail "the product carries no constraint file"
xmllint --noout --nonet "$file" || fail "the constraint file is no XML"
constraints() { "$host" constraints --strict "$file" "$@" || fail "constraints $*"; }
output="$(constraints tkdv-ui-finshing-simple-staple=tkdv-28 media-col/tkdv-media-size-option=iso-a5)"
grep -qxF 'tkdv-ui-finshing-simple-staple=unspecified (rule simple-staple-small-paper)' <<<"$output" ||
  fail "A5 paper kept its staples: $output"
output="$(constraints tkdv-ui-finshing-simple-staple=tkdv-28 media-col/tkdv-media-size-option=iso-a4)"
if grep -q '^tkdv-ui-finshing-simple-staple=' <<<"$output"; then fail "A4 paper lost its staples: $output"; fi
output="$(constraints tkdv-ui-finshing-2-staples=tkdv-29 sides=two-sided-long-edge)"
grep -qxF 'disabled tkdv-ui-finshing-2-staples tkdv-29 (rule two-staples-top-two-sided-long-edge)' <<<"$output" ||
  fail "long-edge sheets take top staples: $output"
output="$(constraints tkdv-ui-finshing-2-staples=tkdv-28 sides=two-sided-short-edge)"
grep -qxF 'disabled tkdv-ui-finshing-2-staples tkdv-28 (rule two-staples-left-two-sided-short-edge)' <<<"$output" ||
  fail "short-edge sheets take left staples: $output"
output="$(constraints tkdv-ui-finshing-1-staple=tkdv-20 tkdv-booklet=true)"
grep -qxF 'tkdv-ui-finshing-1-staple=unspecified (rule one-staple-booklet)' <<<"$output" ||
  fail "a booklet kept its staple: $output"
echo "finisher.sh: ok"
