#!/usr/bin/env bash
# End-to-end: every example command line of the README (the lines "$ ..."
# of its code blocks, indented or not) runs as written from the root of the
# clone and exits 0. The README's examples name the demo build's
# tavik-host; here they run the tavik-host under test. Every file the README
# and docs/ name by its path from the root of the clone (`platform/...`,
# `src/...`, `tools/...`, `scripts/...`, `bench/...`) is there.
set -euo pipefail
host="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "readme.sh: $*" >&2; exit 1; }

missing=""
while read -r path; do
  [ -e "$root/$path" ] || missing="$missing $path"
done < <(grep -ohE '`(platform|src|tools|scripts|bench)/[A-Za-z0-9_./-]+`' "$root/README.md" "$root"/docs/*.md |
         tr -d '`' | sort -u)
[ -z "$missing" ] || fail "the README and docs name files that are not there:$missing"

mapfile -t examples < <(sed -n 's/^ *\$ //p' "$root/README.md")
[ "${#examples[@]}" -ge 4 ] || fail "the README shows ${#examples[@]} example commands"
cd "$root"
for example in "${examples[@]}"; do
  command="${example//build\/demo\/bin\/tavik-host/$host}"
  if ! output="$(bash -c "$command" 2>&1)"; then
    fail "the README's example failed: $example
$output"
  fi
  [ -n "$output" ] || fail "the README's example printed nothing: $example"
done
