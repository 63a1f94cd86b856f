#!/usr/bin/env bash
# End-to-end: the demo runs to its end in a state folder of its own and shows
# the data model keeping its supported, validated settings.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
output="$("$host" demo)"
printf '%s\n' "$output"
for line in 'copies start at the default 3' 'a read-only model built from it has 12 copies, default 3' \
            '"default all" in the user interface brings copies back to 3'; do
  grep -qF -- "$line" <<<"$output" || { echo "demo.sh: missing: $line" >&2; exit 1; }
done
"$host" no-such-command 2>/dev/null && { echo "demo.sh: an unknown command succeeded" >&2; exit 1; }
exit 0
