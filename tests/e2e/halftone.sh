#!/usr/bin/env bash
# End-to-end: tavik-host halftone, as a table of products and settings: the
# built-in halftone each product's job takes (its size, and the first bytes
# where they are fixed), every built-in byte from 1 to 255 and no tone
# curve; a halftone settings file (checked by xmllint) on halcyon; and the
# printer data's test overrides with their reports.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "halftone.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
command -v xmllint >/dev/null || fail "xmllint is not installed (scripts/bootstrap installs libxml2-utils)"
cd "$TAVIK_ROOT"

# halftone PRODUCT "SIZE" FIRSTBYTES ARGUMENTS...: the command's size line,
# the file's first bytes (as decimals, "-" for any) and its byte range.
n=0
halftone() {
  local product="$1" size="$2" first="$3"
  shift 3
  n=$((n + 1))
  TAVIK_PRODUCT="$product" "$host" halftone -o "ht$n.bin" --trc-out "trc$n.bin" "$@" >"out$n.txt" ||
    fail "$product $*: $(cat "out$n.txt")"
  [ "$(sed -n 1p "out$n.txt")" = "size $size" ] || fail "$product $*: \"$(sed -n 1p "out$n.txt")\", not size $size"
  [ "$(sed -n 2p "out$n.txt")" = "trc 0" ] || fail "$product $*: a tone curve: $(sed -n 2p "out$n.txt")"
  python3 - "ht$n.bin" "$size" "$first" "$product $*" <<'PY' || exit 1
import sys
data = open(sys.argv[1], 'rb').read()
w, h = (int(v) for v in sys.argv[2].split())
what = sys.argv[4]
if len(data) != w * h:
    sys.exit('halftone.sh: %s: %d bytes for %dx%d' % (what, len(data), w, h))
if min(data) < 1 or max(data) > 255:
    sys.exit('halftone.sh: %s: a cell outside 1 to 255' % what)
if sys.argv[3] != '-':
    first = [int(v) for v in sys.argv[3].split()]
    if list(data[:len(first)]) != first:
        sys.exit('halftone.sh: %s: begins %s' % (what, list(data[:len(first)])))
PY
}

contrast="170 108 52 68 128 188 176 112 56 72 134 192"
pcl6default="141 7 161 50 1 127 65 80"
halftone quilln "12 8" "$contrast" tkdv-ms-uni-halftone=ms-hi-contrast
halftone quilln "256 256" "$pcl6default" --pdl pclxl tkdv-ms-uni-halftone=ms-hi-contrast
halftone quilln "256 256" "$pcl6default" --pdl pclxl --color tkdv-ms-uni-halftone=ms-hi-contrast
halftone quilln "128 128" - --color tkdv-ms-uni-halftone=ms-hi-contrast
halftone quilln "12 8" - tkdv-ms-uni-halftone=ms-hi-brightness
halftone tamarack "96 96" -
halftone tamarack "256 256" "$pcl6default" --pdl pclxl
halftone halcyon "16 16" -
halftone halcyon "16 16" - --pdl pclxl tkdv-ms-uni-halftone=ms-hi-contrast
halftone halcyon "24 16" - --pdl pclxl "tkdv-ms-resolution=1200 x 1200 x 3"
halftone halcyon "128 128" - "tkdv-ms-resolution=1200 x 1200 x 3"
for quality in standard fine super-fine; do
  halftone halcyon-fax "16 16" - tkdv-job-type=fax "fax-out-col/output-quality=$quality"
done
# The fax product's print jobs are not of the product that owns the speed
# halftones.
halftone halcyon-fax "128 128" -
halftone obelisk "128 128" -
halftone basalt "256 256" "$pcl6default" --pdl pclxl
# Each fax quality has an array of its own.
cmp -s ht12.bin ht13.bin && fail "fine and standard fax jobs share one halftone"
cmp -s ht13.bin ht14.bin && fail "fine and super-fine fax jobs share one halftone"
grep -qx "key TVK-H7400F_PCL5_ms-normal_fax_unspecified_600 x 600 x 3_fine_45_" out13.txt ||
  fail "the fine fax job's key: $(sed -n 3p out13.txt)"
# A fax job type the product's devices do not offer is refused.
if TAVIK_PRODUCT=halcyon-secure "$host" halftone tkdv-job-type=fax >refused.txt 2>&1; then
  fail "a job type the device does not offer was taken"
fi
grep -q "not offered" refused.txt || fail "the refusal says: $(cat refused.txt)"

# A settings file on halcyon (45 pages a minute).
settings() {
  cat >"$1" <<XML
<?xml version="1.0"?>
<ProductHalftones>
  <HalftoneSettings><UseRatedSpeedHalftones>$2</UseRatedSpeedHalftones></HalftoneSettings>
  <PCL5>
    <ms-normal>
      <HalftoneSet><tkdv-rated-speed>30,35,40</tkdv-rated-speed>
        <HalftoneSizeX>2</HalftoneSizeX><HalftoneSizeY>2</HalftoneSizeY><HalftoneArray>1,1,1,1</HalftoneArray></HalftoneSet>
      <HalftoneSet><tkdv-rated-speed>30,45,50</tkdv-rated-speed>
        <HalftoneSizeX>4</HalftoneSizeX><HalftoneSizeY>4</HalftoneSizeY><HalftoneOutputSizeX>2</HalftoneOutputSizeX>
        <HalftoneArray>{0x10, 020, 16, 4, 5, 6, 7, 8, 9}</HalftoneArray><TRCArray>200 100</TRCArray></HalftoneSet>
    </ms-normal>
  </PCL5>
</ProductHalftones>
XML
  xmllint --noout "$1" || fail "$1 is not well-formed"
}
settings on.xml YES
TAVIK_PRODUCT=halcyon "$host" halftone --settings on.xml -o on.bin --trc-out on.trc >on.txt || fail "$(cat on.txt)"
[ "$(sed -n 1,2p on.txt | tr '\n' ' ')" = "size 2 4 trc 256 " ] || fail "the speed set: $(cat on.txt)"
python3 - on.bin on.trc <<'PY' || fail "the speed set's bytes"
import sys
ht, trc = (open(p, 'rb').read() for p in sys.argv[1:3])
assert list(ht) == [16, 16, 16, 4, 5, 6, 7, 8], list(ht)
assert len(trc) == 256 and trc[:3] == bytes([200, 100, 0]), trc[:3]
PY
settings off.xml no
TAVIK_PRODUCT=halcyon "$host" halftone --settings off.xml -o off.bin >off.txt || fail "$(cat off.txt)"
[ "$(sed -n 1,2p off.txt | tr '\n' ' ')" = "size 2 2 trc 0 " ] || fail "the switch off: $(cat off.txt)"

# The test overrides on halcyon.
override() {
  TAVIK_PRODUCT=halcyon "$host" halftone "$@" >override.txt || fail "$*: $(cat override.txt)"
}
data() { python3 -c "import sys; print('hex:' + ('ab' * int(sys.argv[1])))" "$1"; }
override --printer-data TestHalftone_Enable=1 --printer-data TestHalftone_SizeX=3 --printer-data TestHalftone_SizeY=3 \
  --printer-data "TestHalftone_Data=$(data 9)"
grep -qx "size 16 16" override.txt || fail "a 3 x 3 test array was used: $(cat override.txt)"
grep -qx "report TestHalftoneOutput_Actual_Data_Used binary 256" override.txt || fail "report: $(cat override.txt)"
override --printer-data TestHalftone_SizeX=4 --printer-data TestHalftone_SizeY=4 --printer-data "TestHalftone_Data=$(data 16)"
grep -qx "size 4 4" override.txt || fail "the 4 x 4 test array was not used: $(cat override.txt)"
grep -qx "report TestHalftoneOutput_Actual_Data_Used binary 16" override.txt || fail "report: $(cat override.txt)"
override --printer-data TestHalftone_Enable=2
grep -qx "size 128 128" override.txt || fail "the dropped halftone is no default: $(cat override.txt)"
grep -qx "report TestHalftoneOutput_Actual_Data_Used text Unidrv used a default halftone, not a Tavik custom halftone." \
  override.txt || fail "report: $(cat override.txt)"
override --printer-data TestHalftone_Enable=0 --printer-data TestTRC_Enable=1 --printer-data "TestTRC_Data=$(data 255)"
grep -qx "trc 0" override.txt || fail "a 255-byte curve was used: $(cat override.txt)"
grep -qx "report TestTRCOutput_Actual_Data_Used text No TRC will be used" override.txt || fail "$(cat override.txt)"
override --printer-data "TestTRC_Data=$(data 256)"
grep -qx "trc 256" override.txt || fail "the 256-byte curve was not used: $(cat override.txt)"
grep -qx "report TestTRCOutput_Actual_Data_Used binary 256" override.txt || fail "$(cat override.txt)"
echo "halftone.sh: ok"
