#!/usr/bin/env bash
# End-to-end: tavik-host sheets plays a person at the driver's property
# sheets through the core user-interface driver. With an older core driver
# (no core helper) a change in the plug-in's pages reaches the core's own
# item once, by its public id, resource number or name, and the DEVMODE
# the pages leave carries it; a change to what the item already shows sends
# nothing; with the core helper no item is sent and the DEVMODE still
# carries the change. The device pages publish the printer's directory
# properties as the layouts say (python3 reads the multi-strings), the
# published record equals them after closing, and a shared, published
# queue publishes the paper names as its ready media.
set -euo pipefail
host="$1"
fail() { echo "sheets.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
roots=()
trap 'rm -rf "${roots[@]}"' EXIT

fresh_root() {
  TAVIK_ROOT="$(mktemp -d)"
  export TAVIK_ROOT
  roots+=("$TAVIK_ROOT")
}
# sheets ARGUMENTS...: the command's output (in the state folder made last).
sheets() {
  "$host" sheets "$@" 2>"$TAVIK_ROOT/err.txt" || fail "sheets $* failed: $(cat "$TAVIK_ROOT/err.txt")"
}

# The document pages: arguments | the optitem lines expected ("-" none) | a
# field of the DEVMODE left.
while IFS='|' read -r arguments items field; do
  fresh_root
  # shellcheck disable=SC2086 # the arguments are words
  output="$(sheets $arguments)"
  sent="$(grep '^optitem ' <<<"$output" || true)"
  if [ "$items" = "-" ]; then
    [ -z "$sent" ] || fail "$arguments sent the core's items: $sent"
  elif [ "$items" = "text" ]; then
    # One named item: its text, its key letter's '&' taken out.
    [ "$(wc -l <<<"$sent")" -eq 1 ] && grep -qE '^optitem 0 0 text=[^&]+$' <<<"$sent" ||
      fail "$arguments sent: $sent"
  else
    [ "$sent" = "$items" ] || fail "$arguments sent \"$sent\", not \"$items\""
  fi
  grep -qx "$field" <<<"$output" || fail "$arguments left no $field: $(grep '^dm' <<<"$output" | head -20)"
done <<'RUNS'
--no-core-helper|-|dmOrientation=1
--no-core-helper tkdv-ms-orientation=ms-landscape|optitem 1 0 dmpub=1|dmOrientation=2
--no-core-helper tkdv-ms-collation=collated|-|dmCollate=1
--no-core-helper tkdv-ms-collation=uncollated|optitem 1 0 dmpub=3|dmCollate=0
--no-core-helper tkdv-ms-copies=3|optitem 3 C dmpub=3|dmCopies=3
--no-core-helper tkdv-ms-ps-output-format=ms-portability|optitem 1 0 res=454|tkdv-ms-ps-output-format=ms-portability
--no-core-helper tkdv-ms-ps-mirrored-image=ms-on|text|tkdv-ms-ps-mirrored-image=ms-on
|-|dmOrientation=1
tkdv-ms-orientation=ms-landscape|-|dmOrientation=2
RUNS

# A change the data model refuses is one line and status 1.
fresh_root
if "$host" sheets tkdv-ms-orientation=sideways >/dev/null 2>"$TAVIK_ROOT/err.txt"; then
  fail "an unknown value was taken"
fi
grep -q '^tavik-host sheets: unknown value "sideways"' "$TAVIK_ROOT/err.txt" || fail "refusal: $(cat "$TAVIK_ROOT/err.txt")"

# The device pages of a colour product, unshared and then shared.
fresh_root
unshared="$(TAVIK_PRODUCT=obelisk sheets --device)"
fresh_root
shared="$(TAVIK_PRODUCT=obelisk sheets --device --shared)"
python3 - "$unshared" "$shared" <<'PY' || fail "the directory properties are not as published"
import sys

def values(text, label):
    found = {}
    for line in text.splitlines():
        kind, name, kind_of_value, data = line.split(" ")
        if kind == label:
            found[name] = (int(kind_of_value), bytes.fromhex(data))
    return found

def names(blob, slot_bytes, limit):
    # Count x slot bytes, two more when the names fill their slots; the
    # names one after another, each ended by one zero unit, then zeros.
    assert len(blob) % 2 == 0, len(blob)
    units = [int.from_bytes(blob[i:i + 2], "little") for i in range(0, len(blob), 2)]
    listed, current, at = [], [], 0
    while at < len(units) and not (units[at] == 0 and not current):
        if units[at] == 0:
            listed.append("".join(map(chr, current)))
            current = []
        else:
            current.append(units[at])
        at += 1
    assert not current, "a name runs to the end"
    assert all(unit == 0 for unit in units[at:]), "something after the names"
    assert units[-2:] == [0, 0], "no two zero units at the end"
    assert listed and all(0 < len(name) <= limit for name in listed), listed
    count = len(listed)
    assert len(blob) in (count * slot_bytes, count * slot_bytes + 2), (len(blob), count)
    return listed

runs = {}
for label, text in (("unshared", sys.argv[1]), ("shared", sys.argv[2])):
    written = values(text, "dsdriver")
    assert written == values(text, "published"), label + ": the published record differs"
    for name in ("printStaplingSupported", "printColor", "printDuplexSupported"):
        kind, data = written[name]
        assert kind == 3 and len(data) == 1 and data[0] in (0, 1), (label, name, kind, data)
    assert written["printColor"][1] == b"\x01", label + ": a colour device is not published as one"
    for name in ("printPagesPerMinute", "printRate"):
        if name in written:
            assert written[name][0] == 4 and len(written[name][1]) == 4, (label, name)
    assert written["printBinNames"][0] == 7 and written["printMediaReady"][0] == 7, label
    bins = names(written["printBinNames"][1], 50, 24)
    media = names(written["printMediaReady"][1], 130, 64)
    runs[label] = (bins, media)
assert runs["shared"][0] == runs["unshared"][0], "the bins differ"
assert runs["shared"][1] != runs["unshared"][1], "the shared queue publishes the unshared list"
assert {"Letter", "Legal", "A4"} <= set(runs["shared"][1]), runs["shared"][1]
# The loaded media are named as the paper names name them.
assert set(runs["unshared"][1]) <= set(runs["shared"][1]), (runs["unshared"][1], runs["shared"][1])
PY
# The yes/no properties are what DeviceCapabilities answers for the printer
# from its model, the same in every opening of the device pages and in
# tavik-host devcaps: a colour product, a monochrome one, one with a
# finisher. An index the printer does not answer is never published as a
# byte (-1 as ff).
for product in obelisk basalt quilln-finisher; do
  fresh_root
  first="$(TAVIK_PRODUCT=$product sheets --device)"
  second="$(TAVIK_PRODUCT=$product sheets --device)"
  answers=""
  for capability in staple colordevice duplex; do
    answer="$(TAVIK_PRODUCT=$product "$host" devcaps "$capability" 2>"$TAVIK_ROOT/err.txt")" ||
      fail "$product: devcaps $capability: $(cat "$TAVIK_ROOT/err.txt")"
    answers="$answers $answer"
  done
  python3 - "$product" "$first" "$second" "$answers" <<'PY' || fail "$product: the published capabilities are not the answers"
import sys
product, runs, answers = sys.argv[1], sys.argv[2:4], [int(a) for a in sys.argv[4].split()]
names = ("printStaplingSupported", "printColor", "printDuplexSupported")
assert all(a in (0, 1) for a in answers), (product, answers)
if product == "obelisk":
    assert answers[1] == 1, "a colour product is no colour device: %s" % answers
if product == "quilln-finisher":
    assert answers[0] == 1, "the installed office finisher staples: %s" % answers
for number, text in enumerate(runs, 1):
    for label in ("dsdriver", "published"):
        found = {}
        for line in text.splitlines():
            kind, name, kind_of_value, data = line.split(" ")
            if kind == label and name in names:
                found[name] = bytes.fromhex(data)
        expected = {name: bytes([answer]) for name, answer in zip(names, answers)}
        assert found == expected, (product, "opening %d" % number, label, found, expected)
PY
done
exit 0
