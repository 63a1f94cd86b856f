#!/usr/bin/env bash
# End-to-end: tavik-host settings' printer identity queries on the product
# catalogue (the quilln-finisher product, whose device the catalogue knows),
# the compatibility-pack update from a repository of gcab cabinets, whose
# product joins the catalogue for this and later processes, its refusals,
# and the helper keywords of banner pages, n-up, stapling and output colour;
# a C caller (settingsapi.py identity) calls the identity slots by index.
set -euo pipefail
host="$1"
caller="$2"
fail() { echo "settingsidentity.sh: $*" >&2; exit 1; }
command -v gcab >/dev/null || fail "gcab is not installed (scripts/bootstrap installs it)"
roots=()
trap 'rm -rf "${roots[@]}"' EXIT
fresh() {
  TAVIK_ROOT="$(mktemp -d)"
  export TAVIK_ROOT
  roots+=("$TAVIK_ROOT")
}
settings() {
  "$host" settings "$@" 2>"$TAVIK_ROOT/err.txt" || fail "settings $* failed: $(cat "$TAVIK_ROOT/err.txt")"
}
refused() {
  local code="$1" out status=0
  shift
  out="$("$host" settings "$@" 2>&1)" || status=$?
  [ "$status" -eq 1 ] || fail "settings $* gave status $status, not 1: $out"
  printf '%s\n' "$out" | grep -Eqx "tavik-host settings: [a-z-]+( .+)?: $code \([^()]+\)" ||
    fail "settings $* did not refuse with $code: $out"
}
expect() {
  local want="$1" got
  shift
  got="$(settings "$@")"
  [ "$got" = "$want" ] || fail "settings $* gave \"$got\", not \"$want\""
}
export TAVIK_PRODUCT=quilln-finisher TAVIK_ADMIN=1
finisher=1.3.6.1.4.1.57319.3.76
newer=1.3.6.1.4.1.57319.3.77

fresh
# The identity queries, by device and by model.
expect "Quilln 7600 Finisher" model "$finisher"
expect "$finisher" sysobjectids "Quilln 7600 Finisher"
expect tkdv-quilln controller "$finisher"
expect tkdv-quilln controller --model "Quilln 7600 Finisher"
expect drv-colorcap-mono color-mode "$finisher"
expect drv-colorcap-mono color-mode --model "Quilln 7600 Finisher"
expect pdl-ps pdls "$finisher"
expect pdl-ps pdls --model "Quilln 7600 Finisher"
settings models tkdv-quilln | grep -qx "Quilln 7600 Finisher" || fail "models tkdv-quilln lacks the model"
expect "" models purple
# Refusals: a text without a dot, an unknown device, an unknown model.
for action in model controller color-mode pdls; do
  refused 0x80580012 "$action" 123
done
refused 0x80580013 model 1.2.3.4
refused 0x80580013 color-mode 1.2.3.4
refused 0x80580018 controller 1.2.3.4
refused 0x80580018 models tkdv-ludgate
refused 0x80580013 sysobjectids "Quilln 9999"
# A C caller: the slots by index.
libraries="$(dirname "$host")"
preload=()
# A sanitizer build's library needs its runtime loaded first.
if [[ "$(ldd "$libraries/libpanelsC.so")" == *libasan* ]]; then
  preload=(env "LD_PRELOAD=$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)"
           "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0")
fi
"${preload[@]}" python3 "$caller" identity "$libraries" "Tavik PostScript Colour" >"$TAVIK_ROOT/caller.txt" ||
  fail "the C caller failed"
[ "$(cat "$TAVIK_ROOT/caller.txt")" = ok ] || fail "the C caller said $(cat "$TAVIK_ROOT/caller.txt")"
refused 0x80580013 color-mode --model "Quilln 9999"
refused 0x80580018 controller --model "Quilln 9999"

# A repository holding a pack of a newer model of the family.
work="$TAVIK_ROOT/work"
mkdir -p "$work/pack/QLN77" "$work/repository"
echo 1.0.0.0 >"$work/pack/QLN77/DCPVersion.txt"
cat >"$work/pack/QLN77/ProductCatalog.xml" <<XML
<ProductCatalog model="Quilln 7700" family="tkdv-quilln" color="1" pdls="0x80241">
  <SystemObjectId>$newer</SystemObjectId>
  <SystemObjectId>$finisher</SystemObjectId>
</ProductCatalog>
XML
(cd "$work/pack" && gcab -c "$work/repository/QLN77_4.3_1.0.0.0.cab" QLN77/DCPVersion.txt QLN77/ProductCatalog.xml)
packs="$TAVIK_ROOT/Public/Tavik/DeviceCompatibilityPacks"
refused 0x80580013 model "$newer"
# Refusals install nothing: a preferences session, a read-only one, a user
# who may not administer the printer, a relative or missing folder.
refused 0x80580016 update-packs "$work/repository"
refused 0x80580006 --session properties --read-only update-packs "$work/repository"
TAVIK_ADMIN=0 refused 0x80070005 --session properties update-packs "$work/repository"
refused 0x80004005 --session properties update-packs repository
refused 0x80004005 --session properties update-packs "$work/missing"
[ ! -e "$packs/QLN77" ] || fail "a refused update installed the pack"
# A link to the repository is followed; the C caller's session offers the
# pack's model among its universal driver models at once.
ln -s "$work/repository" "$work/link"
"${preload[@]}" python3 "$caller" packs "$libraries" "Tavik PostScript Colour" "$work/link" "Quilln 7700" \
  >"$TAVIK_ROOT/caller.txt" || fail "the C caller's pack update failed"
[ "$(cat "$TAVIK_ROOT/caller.txt")" = ok ] || fail "the C caller's pack update said $(cat "$TAVIK_ROOT/caller.txt")"
[ -f "$packs/QLN77/ProductCatalog.xml" ] || fail "the pack is not installed in $packs/QLN77"
expect "Quilln 7700" model "$newer"
expect "Quilln 7600 Finisher" model "$finisher"
expect drv-colorcap-color color-mode "$newer"
expect "$(printf 'pdl-pclxl\npdl-ps\npdl-pdf')" pdls "$newer"
expect "$newer" sysobjectids "Quilln 7700"
models="$(settings models tkdv-quilln)"
printf '%s\n' "$models" | grep -qx "Quilln 7600 Finisher" || fail "models lost the finisher: $models"
printf '%s\n' "$models" | grep -qx "Quilln 7700" || fail "models lacks the newer model: $models"
# Nothing newer the second time.
refused 0x80004005 --session properties update-packs "$work/repository"

# Helper keywords: banner pages.
fresh
expect "banner-page.helper=off (default)" get banner-page.helper
expect "$(printf 'off\non')" values banner-page.helper
expect applied set banner-page.helper=on
expect "job-sheets=job-start-sheet" get job-sheets
expect "banner-page.helper=on" get banner-page.helper
refused 0x8058000A set banner-page.helper=maybe
expect applied set job-sheets=job-end-sheet
refused 0x8058000B get banner-page.helper
expect applied unset banner-page.helper
expect "banner-page.helper=off (default)" get banner-page.helper

# N-up: a fresh session reads one page; border keywords write the outlines.
fresh
settings get n-up.helper | grep -Eqx "n-up.helper=1-up( \(default\))?" || fail "a fresh n-up is not 1-up"
expect applied set n-up.helper=4-up-border
expect "$(printf 'tkdv-page-layout=4-up\ntkdv-page-layout-outlines=on')" get tkdv-page-layout tkdv-page-layout-outlines
expect "n-up.helper=4-up-border" get n-up.helper
expect applied set n-up.helper=1-up
expect "$(printf 'tkdv-page-layout=1-up\ntkdv-page-layout-outlines=off')" get tkdv-page-layout tkdv-page-layout-outlines
expect "n-up.helper=1-up" get n-up.helper
refused 0x8058000A set n-up.helper=3-up
refused 0x80004005 unset n-up.helper
values="$(settings values n-up.helper)"
printf '%s\n' "$values" | grep -qx 1-up || fail "n-up values lack 1-up: $values"
! printf '%s\n' "$values" | grep -qx 1-up-border || fail "n-up values hold 1-up-border"

# Stapling: the office finisher installed staples, and the helper's values
# are its positions (one staple, two on the left: the finishings "20" and
# "28" of its finisher entry), the multi-staple none of them; a value
# written reads back in a later session, "no-staple" takes it out again;
# an unknown keyword and a position the finisher lacks are refused.
expect "tkdv-device-staple=stapling-capable" get tkdv-device-staple
expect "$(printf '%s\n' no-staple one-staple two-staple no-staple one-staple-left-corner no-staple two-staple-left)" \
  values stapling.helper
refused 0x8058000A set stapling.helper=staple
expect "stapling.helper=no-staple" get stapling.helper
refused 0x80580009 set stapling.helper=four-staple-left
refused 0x80580009 set stapling.helper=multi-staple-left
expect applied set stapling.helper=two-staple-left
expect "stapling.helper=two-staple" get stapling.helper
expect applied set stapling.helper=no-staple
expect "stapling.helper=no-staple" get stapling.helper
"${preload[@]}" python3 "$caller" stapling "$libraries" "Tavik PostScript Colour" office-finisher \
  >"$TAVIK_ROOT/caller.txt" || fail "the C caller's stapling failed"
[ "$(cat "$TAVIK_ROOT/caller.txt")" = ok ] || fail "the C caller said $(cat "$TAVIK_ROOT/caller.txt")"

# Output colour: the values as they read, "custom-color-output" once;
# without "color-adjustment-set" the helper writes the colour effects.
expect "$(printf 'automatic-color-output\nforce-mono-output\ncustom-color-output')" values output-color.helper
expect applied set output-color.helper=force-mono-output
expect "$(printf 'color-effects-type=monochrome-grayscale\noutput-color.helper=force-mono-output')" \
  get color-effects-type output-color.helper
expect applied set output-color.helper=automatic-color-output
expect "color-effects-type=color" get color-effects-type

# The installed finisher, and the accounting systems: each value's own
# keyword, the selection written by an administrator's device properties.
expect "installable-output-delivery-unit.alias=office-finisher" --session properties get installable-output-delivery-unit.alias
expect "$(printf 'none\nstandard\nnetwork\ninternal-tallimar')" values accounting-system-selection.helper
expect "accounting-system-selection.helper=none" --session properties get accounting-system-selection.helper
expect applied --session properties set accounting-system-selection.helper=internal-tallimar
expect "accounting-system-selection.helper=internal-tallimar" get accounting-system-selection.helper
refused 0x8058000B --session properties set accounting-system-selection.helper=billing
# The generic accounting helpers take the first system the device offers
# of their kind, else refuse with 0x8058000B and keep the selection.
while read -r generic want; do
  if [ "$want" = refused ]; then
    refused 0x8058000B --session properties set "accounting-system-selection.helper=$generic"
    want=network
  else
    expect applied --session properties set "accounting-system-selection.helper=$generic"
  fi
  expect "accounting-system-selection.helper=$want" --session properties get accounting-system-selection.helper
done <<'TABLE'
generic-userid.helper internal-tallimar
generic-userid-and-accountid.helper network
generic-accountid.helper refused
generic-billing.helper refused
TABLE

# Keywords that stand for one path read what the path reads, and a write
# through one lands on its path.
aliases=(printer-controller.alias user-name.alias job-name.alias image-compression.helper
         accounting-account-id-type.helper accounting-prompt-option.helper
         installable-job-accounting-system.alias installable-output-delivery-unit.alias)
paths=(tkdv-printer-controller-family tkdv-user-name-override tkdv-job-name-override tkdv-image-compression
       tkdv-job-account-type tkdv-dev-accounting-prompt-option
       installable-options-actual-col/installable-job-accounting-system-actual
       installable-options-actual-col/installable-output-delivery-unit-actual)
[ "$(settings --session properties get "${aliases[@]}" | sed 's/^[^=]*=//')" = \
  "$(settings --session properties get "${paths[@]}" | sed 's/^[^=]*=//')" ] ||
  fail "the aliases read otherwise than their paths: $(settings --session properties get "${aliases[@]}")"
expect applied set user-name.alias=Ann job-name.alias=Minutes
expect "$(printf 'tkdv-user-name-override=Ann\ntkdv-job-name-override=Minutes')" get tkdv-user-name-override tkdv-job-name-override
# The whole list first: grep -q leaving early would break the pipe under
# a list longer than one write.
list="$(settings list)"
# Every helper whose values the API answers, the stapling helper among
# them (the device staples and its stapling features are offered).
for helper in stapling.helper output-color.helper accounting-system-selection.helper banner-page.helper n-up.helper; do
  grep -qx "$helper" <<<"$list" || fail "list lacks $helper"
done
echo ok
