#!/usr/bin/env bash
# End-to-end: tavik-host devcaps builds the device-like printer's answers
# from its data model once, answers again from the printer's data alone,
# and its paper and resolution records decode with python3's struct as the
# layouts say; the media ready names a paper of the paper list. The driver
# answers what the device's model offers although
# it rebuilds the answers from a model of its own, which has no trays and
# no resolutions. Asked again and again, the plug-in's in-memory cache
# answers within its 3-second interval.
set -euo pipefail
host="$1"
fail() { echo "devcaps.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
roots=()
trap 'rm -rf "${roots[@]}"' EXIT

# run SIZES CAPABILITY: the answer's lines in out.txt, standard error in err.txt.
run() {
  TAVIK_PAPER_SIZES="$1" "$host" devcaps "$2" >"$TAVIK_ROOT/out.txt" 2>"$TAVIK_ROOT/err.txt" ||
    fail "devcaps $2 failed: $(cat "$TAVIK_ROOT/err.txt")"
}

for sizes in metric english; do
  TAVIK_ROOT="$(mktemp -d)"
  export TAVIK_ROOT
  roots+=("$TAVIK_ROOT")
  run "$sizes" papers
  grep -qx 'devcaps: built the answers from the data model' "$TAVIK_ROOT/err.txt" ||
    fail "a fresh state folder did not build the answers ($sizes)"
  cp "$TAVIK_ROOT/out.txt" "$TAVIK_ROOT/papers.txt"
  run "$sizes" papers
  [ ! -s "$TAVIK_ROOT/err.txt" ] || fail "the second run built the answers again: $(cat "$TAVIK_ROOT/err.txt")"
  cmp -s "$TAVIK_ROOT/out.txt" "$TAVIK_ROOT/papers.txt" || fail "the second run answered other papers ($sizes)"
  for capability in papernames papersize paperrecords bins binnames binpairs enumresolutions \
    resolutionrecords mediatypes mediatypenames mediaready mediareadymultisz; do
    run "$sizes" "$capability"
    [ ! -s "$TAVIK_ROOT/err.txt" ] || fail "$capability built the answers again"
    cp "$TAVIK_ROOT/out.txt" "$TAVIK_ROOT/$capability.txt"
  done
  python3 - "$TAVIK_ROOT" "$sizes" <<'PY' || fail "the paper records do not agree with the other answers ($sizes)"
import struct, sys
root, sizes = sys.argv[1], sys.argv[2]
def lines(name):
    return open('%s/%s.txt' % (root, name)).read().splitlines()
def check(ok, what):
    if not ok:
        sys.exit('devcaps.sh: ' + what)
records = []
for line in lines('paperrecords'):
    raw = bytes.fromhex(line)
    check(len(raw) == 152, 'a paper record of %d bytes' % len(raw))
    paper, form, width, length, media, units, kind = struct.unpack_from('<HHiiiii', raw, 0)
    field = raw[24:152]
    check(b'\0\0' in [field[i:i + 2] for i in range(0, 128, 2)], 'a name without its terminator')
    name = field.decode('utf-16-le').split('\0')[0]
    records.append((paper, width, length, units, kind, name))
check(len(records) > 1, 'only %d paper records' % len(records))
check([str(r[0]) for r in records] == lines('papers'), 'papers differ from the records')
check([r[5] for r in records] == lines('papernames'), 'papernames differ from the records')
check(['%d %d' % (r[1], r[2]) for r in records] == lines('papersize'), 'papersize differs from the records')
# The order: by page-size type, then the locale's units first.
order = {25001: 0, 25002: 1, 25003: 2, 25007: 3, 25004: 4, 25005: 5, 25008: 6}
ranks = [order.get(r[4], 7) for r in records]
check(ranks == sorted(ranks), 'records not in the order of their types: %r' % [r[4] for r in records])
preferred = 7491 if sizes == 'metric' else 7492
standard = [r for r in records if r[4] == 25001]
first_other = next((i for i, r in enumerate(standard) if r[3] != preferred), len(standard))
check(all(r[3] != preferred for r in standard[first_other:]), 'the locale\'s units do not lead')
last = records[-1]
check(last[0] == 256 and last[4] == 25008, 'the last record is %r, not paper 256 of type 25008' % (last,))
expected = (2100, 2970) if sizes == 'metric' else (2159, 2794)
check((last[1], last[2]) == expected, 'paper 256 is %d x %d' % (last[1], last[2]))
# The eight sizes of the model and the custom size.
check(len(records) == 9, '%d paper records' % len(records))
# Automatic, top, middle and the bypass tray, the automatic bin first.
bins = lines('bins')
check(bins == ['15', '1', '3', '4'], 'bins %r' % bins)
check(lines('binpairs') == ['15 7165', '1 7147', '3 7149', '4 7151'], 'bin pairs %r' % lines('binpairs'))
names = lines('binnames')
check(len(names) == len(bins) and len(set(names)) == len(names), 'bin names %r' % names)
# The default resolution first.
check(lines('enumresolutions') == ['600 600', '1200 1200'], 'resolutions %r' % lines('enumresolutions'))
resolutions = []
for line in lines('resolutionrecords'):
    raw = bytes.fromhex(line)
    check(len(raw) == 76, 'a resolution record of %d bytes' % len(raw))
    kind, x, y = struct.unpack_from('<iii', raw, 0)
    text = raw[12:76].decode('utf-16-le').split('\0')[0]
    check(text != '' and str(x) in text, 'resolution %d x %d named %r' % (x, y, text))
    resolutions.append((kind, x, y))
check(resolutions == [(0, 600, 600), (1, 1200, 1200)], 'resolution records %r' % resolutions)
# "unspecified" leads, as the media type is not required; the job's
# effective media collection never offers stationery2 (6862).
check(lines('mediatypes') == ['5001', '6800', '6805'], 'media types %r' % lines('mediatypes'))
check(len(lines('mediatypenames')) == 3, 'media type names %r' % lines('mediatypenames'))
# The media ready: the model holds no trays, so the locale's standard paper,
# by the name the paper list gives it.
standard = 'A4' if sizes == 'metric' else 'Letter'
for name in ('mediaready', 'mediareadymultisz'):
    check(lines(name) == [standard], '%s answers %r, not %s' % (name, lines(name), standard))
    check(set(lines(name)) <= set(lines('papernames')), '%s names a paper papernames lacks' % name)
PY
done

# The answers the plug-in gives without its cached blobs: the fields it
# supports among the core driver's, collation, and the driver's files.
run metric fields
python3 -c 'import sys; v = int(open(sys.argv[1]).read()); sys.exit(0 if v & 0x0201990E == 0x0201990E else 1)' \
  "$TAVIK_ROOT/out.txt" || fail "fields answered $(cat "$TAVIK_ROOT/out.txt"), without the bits 0x0201990E"
run metric collate
[ "$(cat "$TAVIK_ROOT/out.txt")" = 1 ] || fail "collate answered $(cat "$TAVIK_ROOT/out.txt")"
run metric filedependencies
[ -s "$TAVIK_ROOT/out.txt" ] || fail "filedependencies answered no file"
awk 'length($0) > 63 { exit 1 }' "$TAVIK_ROOT/out.txt" || fail "a dependent file's name is longer than 63 characters"

# Asked as an application asks, again and again: the size query of a list
# fetches the list with it, so 5 of the 6 queries of 3 asks meet the cache;
# asks 1.8 seconds apart meet it until 3 seconds after it was emptied,
# however often they came in between, and the third is answered afresh.
run metric papernames
cp "$TAVIK_ROOT/out.txt" "$TAVIK_ROOT/once.txt"
for pause in 0 1800; do
  TAVIK_PAPER_SIZES=metric "$host" devcaps --times 3 --pause "$pause" papernames \
    >"$TAVIK_ROOT/out.txt" 2>"$TAVIK_ROOT/err.txt" || fail "devcaps --times 3 failed: $(cat "$TAVIK_ROOT/err.txt")"
  cmp -s "$TAVIK_ROOT/out.txt" "$TAVIK_ROOT/once.txt" || fail "--times 3 did not print the names once"
  hits=5
  [ "$pause" = 0 ] || hits=4
  [ "$(cat "$TAVIK_ROOT/err.txt")" = "devcaps: 3 asks, $hits from the cache" ] ||
    fail "--pause $pause: $(cat "$TAVIK_ROOT/err.txt")"
done
for bad in "--times 0" "--times 101" "--times" "--pause x" "--times 2"; do
  # shellcheck disable=SC2086
  if "$host" devcaps $bad >/dev/null 2>"$TAVIK_ROOT/err.txt"; then fail "devcaps $bad succeeded"; fi
  [ "$(wc -l <"$TAVIK_ROOT/err.txt")" -eq 1 ] || fail "devcaps $bad printed more than one line"
done

# A capability that is not one, and one the cached answers do not give.
for bad in bogus DC_PAPERS; do
  if "$host" devcaps "$bad" >/dev/null 2>"$TAVIK_ROOT/err.txt"; then fail "devcaps $bad succeeded"; fi
  [ "$(wc -l <"$TAVIK_ROOT/err.txt")" -eq 1 ] || fail "devcaps $bad printed more than one line"
done
echo "devcaps.sh: ok"
