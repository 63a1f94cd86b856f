#!/usr/bin/env bash
# End-to-end: a job watermark stands on its page as the page's own text
# does. A horizontal watermark (angle 0 in the user's watermark file, as the
# watermark sheet saves one) reads the way "Page 1 of 1" reads, tesseract
# says, on a page the job leaves as it is and on one it turns upside down
# for the device (subsequent rotation); a long text stays whole inside the
# page's printable area, at 45 degrees and across, where it would run off
# both edges at its size.
set -euo pipefail
host="$1"
layout="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "watermarkpage.sh: $*" >&2; exit 1; }
for tool in gs python3 tesseract; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"
letter=tkdv-media-size-option=na-letter

"$host" print --pages 1 -o first.prn >/dev/null || fail "the first job failed"
"$host" watermark --text "STRICTLY CONFIDENTIAL DO NOT COPY OR FORWARD" -o long.ps >saved.txt ||
  fail "the long watermark was not saved"
read -r _ long _ <saved.txt
ini="$(find "$TAVIK_ROOT/Users" -name TvkWmV5.ini)"
[ -n "$ini" ] || fail "no watermark file"
# angle ID DEGREES: the watermark ID's angle in the file, in tenths.
angle() {
  chmod u+w "$ini"
  python3 - "$ini" "$1" "$2" <<'PY'
import configparser, sys
path, section, degrees = sys.argv[1:]
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(path)
ini[section]['FontEscapement'] = str(int(degrees) * 10)
with open(path, 'w') as out:
    ini.write(out, space_around_delimiters=False)
PY
  chmod u-w "$ini"
}
angle 1 0

# read NAME QUARTERS: what tesseract reads on the job's page turned QUARTERS
# quarters, its light watermark made black.
read_page() {
  python3 "$layout" mask "$1.ppm" "$1-mask.ppm" 250
  python3 "$layout" turn "$1-mask.ppm" "$1-$2.ppm" "$2"
  tesseract "$1-$2.ppm" "$1-$2" >/dev/null 2>&1 || fail "tesseract failed"
  cat "$1-$2.txt"
}
# name|settings|the page's turn comment
for case in "plain||(OFF)" "turned|tkdv-subsequent-rotation=subsequent-rotation-enable|(ON)"; do
  IFS='|' read -r name settings turn <<<"$case"
  # shellcheck disable=SC2086 # no setting or one
  "$host" print --pages 1 tkdv-watermark=1 $letter $settings -o "$name.prn" >/dev/null || fail "$name: the job failed"
  grep -aq "TvkRotate180 $turn" "$name.prn" || fail "$name: the job does not say TvkRotate180 $turn"
  gs_run -r72 -sDEVICE=ppmraw -sOutputFile="$name.ppm" "$name.prn" || fail "$name: gs refused the job"
  for quarters in 0 2; do
    text="$(read_page "$name" "$quarters")"
    if grep -q 'Page 1 of 1' <<<"$text"; then
      grep -q 'Confidential' <<<"$text" || fail "$name: the watermark does not read as the page does: $text"
      read_upright=$quarters
    elif grep -q 'Confidential' <<<"$text"; then
      fail "$name: the watermark reads turned $quarters quarters from the page's text: $text"
    fi
  done
  [ -n "${read_upright:-}" ] || fail "$name: tesseract reads the page neither way"
  unset read_upright
done

# A long text inside the printable area (a sixth of an inch from the paper's
# edges, 12 pixels at 72 dpi): on a blank page of a document its ink stays
# off the edges, yet spans more than half the page across.
printf '%%!PS-Adobe-3.0\n%%%%BoundingBox: 0 0 612 792\n%%%%EndComments\n%%%%Page: 1 1\nshowpage\n%%%%EOF\n' >blank.ps
for degrees in 45 0; do
  angle "$long" "$degrees"
  "$host" print --document blank.ps tkdv-watermark="$long" $letter -o "long$degrees.prn" >/dev/null ||
    fail "the long watermark's job failed"
  gs_run -r72 -sDEVICE=ppmraw -sOutputFile="long$degrees.ppm" "long$degrees.prn" || fail "gs refused the job"
  read -r left top right bottom <<<"$(python3 "$layout" ink "long$degrees.ppm" 250)"
  [ -n "${bottom:-}" ] || fail "$degrees degrees: the long watermark drew nothing"
  [ "$left" -ge 11 ] && [ "$top" -ge 11 ] && [ "$right" -le 600 ] && [ "$bottom" -le 780 ] ||
    fail "$degrees degrees: the long watermark reaches $left $top $right $bottom, past the printable area"
  [ $((right - left)) -gt 306 ] || fail "$degrees degrees: the long watermark is only $((right - left)) pixels wide"
done
echo "watermarkpage.sh: all passed"
