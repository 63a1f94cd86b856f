#!/usr/bin/env bash
# End-to-end: the network and drawing stacks are mapped only when a job
# needs them. A job of a document without a watermark, on the printer print
# installs (no device address), and a command that does nothing end with
# none of libcurl, libnetsnmp, libldap and libcairo in their memory map, as
# the program's own /proc/self/maps reads at its end (a preloaded library of
# the test copies it out). The command that does nothing also ends without
# OpenSSL's libcrypto and SQLite, which the platform maps on the first
# digest, random bytes, cipher or state-database connection.
set -euo pipefail
host="$1"
mapsatexit="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "lazylibraries.sh: $*" >&2; exit 1; }
TAVIK_ROOT="$work/root"
mkdir "$TAVIK_ROOT"
export TAVIK_ROOT
cd "$work"

# The preloaded copier comes before the sanitizer runtime in the program's
# library list, which the sanitizer would otherwise refuse.
run_with_maps() {
  local maps="$1"
  shift
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" LD_PRELOAD="$mapsatexit" TAVIK_MAPS_OUT="$maps" "$@"
}

check_maps() {
  local maps="$1" what="$2" lazy="${3:-curl|netsnmp|ldap|lber|cairo}"
  [ -s "$maps" ] || fail "$what: no memory map was written"
  # The map is the program's own at its end: its libraries are in it.
  grep -q 'libtoolbelt\.so' "$maps" || fail "$what: the map holds none of the program's libraries"
  local mapped
  mapped="$(awk '{print $6}' "$maps" | grep -E "/lib($lazy)[-.]" | sort -u || true)"
  [ -z "$mapped" ] || fail "$what mapped: $mapped"
}

run_with_maps print.maps "$host" print --pages 2 -o job.prn >summary.txt
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "print's summary: $(cat summary.txt)"
grep -q 'libkeystone\.so' print.maps || fail "the print job's map does not hold the data model"
check_maps print.maps "a print job without watermark or device"

status=0
run_with_maps noop.maps "$host" nosuchcommand >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "an unknown command ended with status $status"
check_maps noop.maps "an unknown command" 'curl|netsnmp|ldap|lber|cairo|crypto|sqlite3'
