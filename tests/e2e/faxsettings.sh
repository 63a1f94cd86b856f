#!/usr/bin/env bash
# End-to-end: the settings model of tavik-host devmode on a product whose
# devices take the fax settings offers the fax job type and the fax
# collection's quality, given as the keywords of the collection's path
# joined by "/"; a product without them refuses both, and a value or a
# member the collection does not have is refused.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
export TAVIK_PAPER_SIZES=english
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "faxsettings.sh: $*" >&2; exit 1; }
cd "$TAVIK_ROOT"

# entry1 NAME: the size of the private block's entry 1 in NAME.txt.
entry1() { sed -n 's/^entry 1 \([0-9]*\) bytes$/\1/p' "$1.txt"; }

TAVIK_PRODUCT=halcyon-fax "$host" devmode >plain.txt 2>&1 || fail "plain: $(cat plain.txt)"
for quality in standard fine super-fine; do
  TAVIK_PRODUCT=halcyon-fax "$host" devmode --out "$quality.dm" tkdv-job-type=fax \
    "fax-out-col/output-quality=$quality" >"$quality.txt" 2>&1 || fail "$quality: $(cat "$quality.txt")"
  [ "$(entry1 "$quality")" -gt "$(entry1 plain)" ] ||
    fail "$quality: the document properties did not grow: $(entry1 "$quality") after $(entry1 plain)"
done
cmp -s standard.dm fine.dm && fail "two fax qualities wrote one DEVMODE"

# refused NAME PRODUCT MESSAGE K=V...: the change is refused with the message.
refused() {
  local name="$1" product="$2" message="$3"
  shift 3
  if TAVIK_PRODUCT="$product" "$host" devmode "$@" >"$name.txt" 2>&1; then fail "$name: accepted"; fi
  grep -qF "$message" "$name.txt" || fail "$name: $(cat "$name.txt")"
}
refused badquality halcyon-fax 'unknown value "bad" for "fax-out-col/output-quality"; allowed: standard, fine, super-fine' \
  fax-out-col/output-quality=bad
refused nomember halcyon-fax 'unknown keyword "fax-out-col/copies"' fax-out-col/copies=2
refused nofeature halcyon-fax 'unknown keyword "fax-out-col/no-such-keyword"' fax-out-col/no-such-keyword=1
refused emptysegment halcyon-fax 'unknown keyword "fax-out-col//output-quality"' fax-out-col//output-quality=fine
refused obeliskfax obelisk 'unknown value "fax" for "tkdv-job-type"' tkdv-job-type=fax
refused obeliskcol obelisk 'unknown keyword "fax-out-col/output-quality"' fax-out-col/output-quality=fine
refused securefax halcyon-secure 'unknown value "fax" for "tkdv-job-type"' tkdv-job-type=fax
echo "faxsettings.sh: ok"
