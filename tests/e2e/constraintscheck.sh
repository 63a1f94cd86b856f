#!/usr/bin/env bash
# End-to-end: tavik-host constraints checks a constraint file as cupstestppd
# checks a PPD. A rule naming a misspelt feature or keyword value gets one
# warning line with file and line (status 0, or 1 with --strict before any
# change is made); a directory or an empty file is refused by name; several
# changes print their lines under a heading each.
set -uo pipefail
host="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export TAVIK_ROOT="$dir/root"
fail() { echo "constraintscheck.sh: $*" >&2; exit 1; }

rule() {  # id, if-feature, if-value, then-feature, then-value
  printf '<inter-attribute-relationship relationship-type="restriction" id="%s">\n' "$1"
  printf '<if><attribute attribute-name="%s"/><operation test-value="equal-to"><value syntax="keyword">%s</value></operation></if>\n' "$2" "$3"
  printf '<then><attribute attribute-name="%s"/><operation test-value="equal-to"><value syntax="keyword">%s</value></operation></then>\n' "$4" "$5"
  printf '</inter-attribute-relationship>\n'
}
document() {
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<inter-attribute-relationships version="1.0">\n'
  cat
  printf '</inter-attribute-relationships>\n'
}

# Each row: the rule's names, then the warning expected on the line of the
# misspelt name (the rule's <if> is line 4, its <then> line 5).
while IFS='|' read -r if_feature if_value then_feature then_value expected; do
  rule r "$if_feature" "$if_value" "$then_feature" "$then_value" | document >"$dir/rule.xml"
  xmllint --noout --nonet "$dir/rule.xml" || fail "$expected: the fixture is not well-formed"
  "$host" constraints "$dir/rule.xml" sides=two-sided-long-edge >"$dir/out" 2>"$dir/err"
  status=$?
  if [ -z "$expected" ]; then
    [ "$status" -eq 0 ] && [ ! -s "$dir/err" ] || fail "a good rule warned: $(cat "$dir/err")"
    grep -qxF 'sheet-collate=uncollated (rule r)' "$dir/out" || fail "the good rule did not apply: $(cat "$dir/out")"
    continue
  fi
  [ "$status" -eq 0 ] || fail "$expected: status $status without --strict"
  grep -qxF "tavik-host constraints: $dir/rule.xml:$expected: the rule never applies" "$dir/err" ||
    fail "expected $expected, got: $(cat "$dir/err")"
  [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "$expected: not one line: $(cat "$dir/err")"
  "$host" constraints --strict "$dir/rule.xml" sides=two-sided-long-edge >"$dir/out" 2>"$dir/err" &&
    fail "$expected: --strict passed"
  [ ! -s "$dir/out" ] || fail "$expected: --strict made the changes: $(cat "$dir/out")"
done <<'ROWS'
sides|two-sided-long-edge|sheet-collate|uncollated|
sidez|two-sided-long-edge|sheet-collate|uncollated|4: unknown feature "sidez"
sides|two-sided-long-edge|sheet-colate|uncollated|5: unknown feature "sheet-colate"
sides|two-sided-long-edge|sheet-collate|colated|5: unknown value "colated" for "sheet-collate"
sides|two-sided-lon-edge|sheet-collate|uncollated|4: unknown value "two-sided-lon-edge" for "sides"
ROWS

# A name's control characters (here the terminal's CSI, U+009B) are escaped.
rule r 'side&#x9b;2J' one-sided sheet-collate uncollated | document >"$dir/escape.xml"
"$host" constraints "$dir/escape.xml" 2>"$dir/err"
grep -qF 'unknown feature "side\x9b2J"' "$dir/err" || fail "name not escaped: $(cat -A "$dir/err")"

: >"$dir/empty.xml"
mkdir "$dir/folder.xml"
for bad in "empty.xml|is empty, not a constraint file" "folder.xml|is a directory"; do
  "$host" constraints "$dir/${bad%%|*}" >/dev/null 2>"$dir/err" && fail "${bad%%|*} was imported"
  grep -qxF "tavik-host constraints: $dir/${bad%%|*}: ${bad#*|}" "$dir/err" || fail "${bad%%|*}: $(cat "$dir/err")"
done
"$host" constraints --bogus "$dir/empty.xml" >/dev/null 2>"$dir/err" && fail "an unknown option passed"
grep -q '^tavik-host constraints: unknown option "--bogus"' "$dir/err" || fail "unknown option: $(cat "$dir/err")"

# Two changes: each under its heading, in order.
rule r sides two-sided-long-edge sheet-collate uncollated | document >"$dir/rule.xml"
"$host" constraints "$dir/rule.xml" tkdv-media-size-option=iso-a4 sides=two-sided-long-edge >"$dir/out" || fail "two changes failed"
printf 'after tkdv-media-size-option=iso-a4:\nafter sides=two-sided-long-edge:\nsheet-collate=uncollated (rule r)\n' >"$dir/expected"
grep -v '^disabled ' "$dir/out" | diff - "$dir/expected" >/dev/null || fail "grouping: $(cat "$dir/out")"
exit 0
