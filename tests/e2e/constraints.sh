#!/usr/bin/env bash
# End-to-end: tavik-host reads a constraint file into a device-like model and
# shows what each change makes the constraints do, each change with the rule
# that made it (its id, else its source, else its file and line); a
# malformed or hostile file gets one line naming file, line and reason,
# status 1.
set -euo pipefail
host="$1"
demo_file="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "constraints.sh: $*" >&2; exit 1; }
dir="$TAVIK_ROOT"

relationship='<inter-attribute-relationship relationship-type="restriction" id="duplex">
<if><attribute attribute-name="sides"/><operation test-value="equal-to"><value syntax="keyword">two-sided-long-edge</value></operation></if>
<then><attribute attribute-name="sheet-collate"/><operation test-value="equal-to"><value syntax="keyword">uncollated</value></operation></then>
</inter-attribute-relationship>'
document() { printf '<?xml version="1.0"?>\n%s<inter-attribute-relationships version="1.0">\n%s\n%s</inter-attribute-relationships>\n' "$1" "$relationship" "$2"; }

document "" "" >"$dir/good.xml"
xmllint --noout --nonet "$dir/good.xml" || fail "the good file is not well-formed"
output="$("$host" constraints "$dir/good.xml" sides=two-sided-long-edge)"
grep -qxF 'sheet-collate=uncollated (rule duplex)' <<<"$output" || fail "the constraint did not move sheet-collate: $output"
grep -qxF 'disabled sheet-collate collated (rule duplex)' <<<"$output" || fail "the constraint did not disable collated: $output"
[ -z "$("$host" constraints "$dir/good.xml" sides=one-sided)" ] || fail "a change that breaks nothing printed lines"

# A constraint that leaves a setting unspecified shows it as such.
unset='<inter-attribute-relationship relationship-type="restriction" id="no-collation">
<if><attribute attribute-name="sides"/><operation test-value="equal-to"><value syntax="keyword">two-sided-short-edge</value></operation></if>
<then><attribute attribute-name="sheet-collate"/><operation test-value="equal-to"><value syntax="keyword">unspecified</value></operation></then>
</inter-attribute-relationship>'
document "" "$unset" >"$dir/unset.xml"
output="$("$host" constraints "$dir/unset.xml" sides=two-sided-short-edge)"
grep -qxF 'sheet-collate=unspecified (rule no-collation)' <<<"$output" || fail "the unspecified setting was not shown: $output"

# A rule without an id is named by its source, one without either by where
# it stands; two rules that disable one value are both named.
nameless='<inter-attribute-relationship relationship-type="restriction">
<source>duplex unit: no labels</source>
<if><attribute attribute-name="sides"/><operation test-value="equal-to"><value syntax="keyword">two-sided-long-edge</value></operation></if>
<then><attribute attribute-name="sheet-collate"/><operation test-value="equal-to"><value syntax="keyword">uncollated</value></operation></then>
</inter-attribute-relationship>
<inter-attribute-relationship relationship-type="restriction">
<if><attribute attribute-name="sides"/><operation test-value="equal-to"><value syntax="keyword">two-sided-long-edge</value></operation></if>
<then><attribute attribute-name="sheet-collate"/><operation test-value="not-equal-to"><value syntax="keyword">collated</value></operation></then>
</inter-attribute-relationship>'
printf '<?xml version="1.0"?>\n<inter-attribute-relationships version="1.0">\n%s\n</inter-attribute-relationships>\n' "$nameless" >"$dir/nameless.xml"
output="$("$host" constraints "$dir/nameless.xml" sides=two-sided-long-edge)"
grep -qxF "disabled sheet-collate collated (rules duplex unit: no labels, $dir/nameless.xml:8)" <<<"$output" ||
  fail "the nameless rules were not named: $output"
grep -qE '^sheet-collate=uncollated \(rule (duplex unit: no labels|.*nameless.xml:8)\)$' <<<"$output" ||
  fail "the change names no rule: $output"

# A relation whose right side the device left without a value: media-size-name
# reads unspecified, so the page size (at its default) is made unspecified too.
relation='<inter-attribute-relationship relationship-type="restriction" id="size-follows-name">
<if><attribute attribute-name="sides"/><operation test-value="equal-to"><value syntax="keyword">two-sided-long-edge</value></operation></if>
<then><attribute attribute-name="tkdv-media-size-option"/><operation test-value="equal-to"><attribute attribute-name="media-size-name"/></operation></then>
</inter-attribute-relationship>'
document "" "$relation" >"$dir/relation.xml"
xmllint --noout --nonet "$dir/relation.xml" || fail "the relation file is not well-formed"
output="$("$host" constraints "$dir/relation.xml" sides=two-sided-long-edge)"
grep -qxF 'tkdv-media-size-option=unspecified (rule size-follows-name)' <<<"$output" ||
  fail "the page size did not follow media-size-name: $output"
if grep -q '^media-size-name=' <<<"$output"; then fail "media-size-name was given a value: $output"; fi

# A media-size range condition: no postcard sizes on both sides.
postcards='<inter-attribute-relationship relationship-type="restriction" id="postcards">
<if><attribute attribute-name="sides"/><operation test-value="equal-to"><value syntax="keyword">two-sided-long-edge</value></operation></if>
<then><attribute attribute-name="tkdv-media-size-option"/><operation test-value="not-equal-to"><value syntax="media-size-range"><x-dimension><lower-bound>0</lower-bound><upper-bound>10500</upper-bound></x-dimension><y-dimension><lower-bound>0</lower-bound><upper-bound>14800</upper-bound></y-dimension></value></operation></then>
</inter-attribute-relationship>'
document "" "$postcards" >"$dir/sizes.xml"
xmllint --noout --nonet "$dir/sizes.xml" || fail "the media-size file is not well-formed"
output="$("$host" constraints "$dir/sizes.xml" tkdv-media-size-option=iso-a6 sides=two-sided-long-edge)"
grep -qxF 'disabled tkdv-media-size-option iso-a6 (rule postcards)' <<<"$output" || fail "A6 was not disabled: $output"
grep -qxF 'disabled tkdv-media-size-option na-3x5 (rule postcards)' <<<"$output" || fail "3x5 in was not disabled: $output"
if grep -qE 'disabled tkdv-media-size-option (iso-a4|iso-a5|na-letter) ' <<<"$output"; then
  fail "a size outside the range was disabled: $output"
fi
size="$(sed -n 's/^tkdv-media-size-option=\([^ ]*\) (rule postcards)$/\1/p' <<<"$output")"
[ -n "$size" ] && [ "$size" != iso-a6 ] || fail "the A6 job kept its size, or its change names no rule: $output"

# The demo's file: A6 on both sides becomes Letter whatever the machine's
# default paper, as its comment says (no rule can name that default), with
# the sheets uncollated.
xmllint --noout --nonet "$demo_file" || fail "the demo's constraint file is not well-formed"
for sizes in metric english; do
  output="$(TAVIK_PAPER_SIZES="$sizes" "$host" constraints --strict "$demo_file" tkdv-media-size-option=iso-a6 \
    sides=two-sided-long-edge)" || fail "the demo's constraints failed ($sizes)"
  for line in 'tkdv-media-size-option=na-letter (rule duplex-no-postcards)' \
              'sheet-collate=uncollated (rule duplex-uncollated)'; do
    grep -qxF "$line" <<<"$output" || fail "the demo's file on a $sizes machine: no \"$line\": $output"
  done
done

printf '%s\n' "secret-text" >"$dir/secret.txt"
laughs='<!DOCTYPE inter-attribute-relationships [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;">]>
'
document "$laughs" "" >"$dir/entities.xml"
document "<!DOCTYPE r [<!ENTITY file SYSTEM \"file://$dir/secret.txt\">]>
" "" >"$dir/external.xml"
document "" "" | head -c 200 >"$dir/truncated.xml"
document "" "<inter-attribute-relationship></if>" >"$dir/malformed.xml"
document "" "<unknown-element/>" >"$dir/element.xml"
document "" '<inter-attribute-relationship relationship-type="restriction" colour="red"/>' >"$dir/attribute.xml"
document "" "" >"$dir/huge.xml"
truncate -s 40M "$dir/huge.xml"
for bad in entities external truncated malformed element attribute huge; do
  if "$host" constraints "$dir/$bad.xml" sides=two-sided-long-edge >"$dir/out" 2>"$dir/error"; then
    fail "$bad was imported"
  fi
  [ "$(wc -l <"$dir/error")" -eq 1 ] || fail "$bad: not one line of error"
  grep -qE "^tavik-host constraints: $dir/$bad.xml:[0-9]+: " "$dir/error" || fail "$bad: no file and line: $(cat "$dir/error")"
  [ ! -s "$dir/out" ] || fail "$bad: changes were printed"
  if grep -q secret-text "$dir/error"; then fail "$bad: the secret was read"; fi
done
if "$host" constraints >/dev/null 2>&1; then fail "no file was accepted"; fi

# Text of the file and the file's name are quoted with their control
# characters escaped: a line end in them starts no line of its own.
document "" '<inter-attribute-relationship relationship-type="restriction" id="forged">
<if><attribute attribute-name="sides"/><operation test-value="equal-to"><value syntax="keyword&#10;sheet-collate=uncollated">two-sided-long-edge</value></operation></if>
</inter-attribute-relationship>' >"$dir/forged.xml"
cp "$dir/forged.xml" "$dir/line"$'\n'"end.xml"
for bad in "$dir/forged.xml" "$dir/line"$'\n'"end.xml" "$dir/no"$'\n'"sides=one-sided.xml"; do
  if "$host" constraints "$bad" sides=two-sided-long-edge >"$dir/out" 2>"$dir/error"; then
    fail "$bad was imported"
  fi
  [ "$(wc -l <"$dir/error")" -eq 1 ] || fail "$bad: not one line of error: $(cat "$dir/error")"
  [ ! -s "$dir/out" ] || fail "$bad: changes were printed"
done
grep -qF "tavik-host constraints: $dir/no\\nsides=one-sided.xml:" "$dir/error" || fail "escaped name: $(cat "$dir/error")"
"$host" constraints "$dir/forged.xml" 2>"$dir/error" || true
grep -qF '"keyword\nsheet-collate=uncollated" is no value syntax' "$dir/error" || fail "escaped text: $(cat "$dir/error")"
# print names the rule beside each setting the driver's print-time
# validation changed, on standard error: on the finisher product two staples
# on the left (the simple stapling feature's choice, which the rules keep)
# come off a job that turns on the short edge, or makes a booklet, and its
# sheet asks for none; a job the rules leave as it is (A6 both sides, which
# no rule of the product's restricts, staples on the long edge) gets no such
# line.
export TAVIK_ROOT="$dir/print"
mkdir "$TAVIK_ROOT"
for case in "sides=two-sided-short-edge:simple-staples-left-two-sided-short-edge" "tkdv-booklet=true:simple-staple-booklet"; do
  TAVIK_PRODUCT=tamarack-finisher "$host" print tkdv-ui-finshing-2-staples=tkdv-28 "${case%%:*}" \
    -o "$dir/changed.prn" 2>"$dir/error" || fail "${case%%:*}: the job failed: $(cat "$dir/error")"
  [ "$(cat "$dir/error")" = "tavik-host print: tkdv-ui-finshing-simple-staple=tkdv-28 became unspecified (rule ${case#*:})" ] ||
    fail "${case%%:*}: the staples' change names no rule: $(cat "$dir/error")"
  grep -aqF '<< /Staple 0 >>' "$dir/changed.prn" || fail "${case%%:*}: the job asks for staples"
done
# One staple on paper of A5 or smaller comes off at print time as well: the
# job's paper is the application's media collection there, which the
# small-paper rules test beside the printer's own.
for paper in iso-a6 iso-a5; do
  TAVIK_PRODUCT=tamarack-finisher "$host" print tkdv-ui-finshing-1-staple=tkdv-20 tkdv-media-size-option=$paper \
    -o "$dir/small.prn" 2>"$dir/error" || fail "$paper: the job failed: $(cat "$dir/error")"
  [ "$(cat "$dir/error")" = "tavik-host print: tkdv-ui-finshing-simple-staple=tkdv-20 became unspecified (rule simple-staple-small-paper)" ] ||
    fail "$paper: the staple's change names no rule: $(cat "$dir/error")"
  grep -aqF '<< /Staple 0 >>' "$dir/small.prn" || fail "$paper: the job asks for a staple"
  if grep -aqF '/Staple 3 ' "$dir/small.prn"; then fail "$paper: the job asks for a staple"; fi
done
for job in "tkdv-media-size-option=iso-a6 sides=two-sided-long-edge" \
  "tkdv-ui-finshing-2-staples=tkdv-28 sides=two-sided-long-edge"; do
  # shellcheck disable=SC2086
  TAVIK_PRODUCT=tamarack-finisher "$host" print $job -o "$dir/kept.prn" 2>"$dir/error" ||
    fail "$job failed: $(cat "$dir/error")"
  [ ! -s "$dir/error" ] || fail "$job: a change was told: $(cat "$dir/error")"
done
grep -aqF '/Staple 3 ' "$dir/kept.prn" || fail "the long-edge job lost its staples"
exit 0
