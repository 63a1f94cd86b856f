#!/usr/bin/env bash
# End-to-end: tavik-host watermark --list names the watermarks a job can
# choose (none, the default one, the shipped ones and those the user saved);
# --delete ID removes a saved one from the user's watermark file, so that it
# is neither listed nor accepted by a job any more; deleting an id that is
# not there, or a word that is no id, fails and leaves the file as it was.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
export TAVIK_PAPER_SIZES=english
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "watermarklist.sh: $*" >&2; exit 1; }
cd "$TAVIK_ROOT"

"$host" watermark --list >before.txt || fail "--list failed: $(cat before.txt)"
for line in "0 none None" "65537 text Default Watermark" "1 text Confidential" "2 text Draft" "3 text Top Secret"; do
  grep -qxF "$line" before.txt || fail "--list lacks \"$line\": $(cat before.txt)"
done

"$host" watermark --text TOPSECRET -o wm.ps >saved.txt || fail "the watermark was not saved"
read -r _ id _ <saved.txt
[ -n "$id" ] || fail "no watermark id: $(cat saved.txt)"
"$host" watermark --list >after.txt || fail "--list failed: $(cat after.txt)"
grep -qxF "$id text TOPSECRET" after.txt || fail "--list lacks the saved watermark $id: $(cat after.txt)"
[ "$(wc -l <after.txt)" -eq "$(($(wc -l <before.txt) + 1))" ] || fail "--list grew by more than one: $(cat after.txt)"

file="$(find . -name 'TvkWmV5.ini' -type f | head -n 1)"
[ -n "$file" ] || fail "no watermark file was written"
cp "$file" kept.ini

if "$host" watermark --delete 999 >absent.txt 2>&1; then fail "--delete of an absent id succeeded"; fi
cmp -s "$file" kept.ini || fail "--delete of an absent id changed the watermark file"
if "$host" watermark --delete nine >word.txt 2>&1; then fail "--delete of a word succeeded"; fi
grep -q 'takes a watermark id' word.txt || fail "--delete of a word: $(cat word.txt)"
cmp -s "$file" kept.ini || fail "--delete of a word changed the watermark file"

"$host" watermark --delete "$id" >deleted.txt 2>&1 || fail "--delete $id failed: $(cat deleted.txt)"
cmp -s "$file" kept.ini && fail "--delete $id left the watermark file as it was"
"$host" watermark --list >gone.txt || fail "--list failed: $(cat gone.txt)"
cmp -s gone.txt before.txt || fail "after --delete $id the list is not the first one: $(cat gone.txt)"
if "$host" print -o job.prn "tkdv-watermark=$id" >job.txt 2>&1; then fail "a job still chose the deleted watermark $id"; fi
"$host" print -o plain.prn tkdv-watermark=2 >plain.txt 2>&1 || fail "a job could not choose a shipped watermark: $(cat plain.txt)"
echo "watermarklist.sh: ok"
