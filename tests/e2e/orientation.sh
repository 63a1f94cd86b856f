#!/usr/bin/env bash
# End-to-end: the content orientation a job of the halcyon and obelisk
# families announces at the head of its stream (as a PJL comment for a
# job-attribute model): the DEVMODE's orientation, turned by a 2-up, 6-up or
# booklet layout and kept by 4-up.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "orientation.sh: $*" >&2; exit 1; }
cd "$TAVIK_ROOT"

landscape=tkdv-ms-orientation=ms-landscape
# what|settings|orientation announced
cases=(
  "portrait||PORTRAIT"
  "landscape|$landscape|LANDSCAPE"
  "portrait 2-up|tkdv-page-layout=2-up|LANDSCAPE"
  "landscape 2-up|$landscape tkdv-page-layout=2-up|PORTRAIT"
  "portrait 4-up|tkdv-page-layout=4-up|PORTRAIT"
  "portrait 6-up|tkdv-page-layout=6-up|LANDSCAPE"
  "landscape 6-up|$landscape tkdv-page-layout=6-up|PORTRAIT"
  "portrait booklet|tkdv-booklet=true|LANDSCAPE"
  "landscape booklet|$landscape tkdv-booklet=true|PORTRAIT"
)
# The job-attribute model's dialect with the first four cases.
for product in halcyon obelisk halcyon-jobattr; do
  prefix='%%'
  chosen=("${cases[@]}")
  if [ "$product" = halcyon-jobattr ]; then
    prefix='@PJL COMMENT '
    chosen=("${cases[@]:0:4}")
  fi
  for case in "${chosen[@]}"; do
    IFS='|' read -r what settings expected <<<"$case"
    # shellcheck disable=SC2086 # the settings are words of their own
    TAVIK_PRODUCT="$product" "$host" print $settings -o job.prn >/dev/null ||
      fail "$product, $what: the job failed"
    # The job-attribute models' landscape line has no semicolon.
    end=';'
    [ "$product" = halcyon-jobattr ] && [ "$expected" = LANDSCAPE ] && end=''
    lines="$(grep -a 'OID_ATT_CONTENT_ORIENTATION' job.prn | tr -d '\r')" || true
    [ "$lines" = "${prefix}OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_$expected$end" ] ||
      fail "$product, $what: expected $expected, the job says: $lines"
  done
done
echo "orientation.sh: ok"
