#!/usr/bin/env bash
# End-to-end: the job monitor's device status page for a monochrome Basalt
# device (a loopback snmpd with twelve alerts, one of them markup, and one
# black supply at 29 %), rendered in headless Chromium: the device's name,
# address and location, ten alerts in severity order with their images, the
# toner and the trays with their images, every image the page names on
# disk, the hostile alert as text; then a device whose only alerts are
# empty information alerts: the Ready alert.
set -euo pipefail
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
host="$1"
printwatch="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT LC_ALL=C TZ=Asia/Tokyo
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  demo_snmpd_stop
  rm -rf "$TAVIK_ROOT"
}
trap cleanup EXIT
fail() { echo "printwatchstatus.sh: $*" >&2; exit 1; }

state() {
  python3 -c "import json,sys; s=json.load(sys.stdin); print($1)" <<<"$("$host" monitor "${@:2}" state)"
}
start() {
  local log="$1"
  shift
  TAVIK_TRACE=stderr TAVIK_MESSAGE_CLOCK_RATE=20 timeout 120 "$printwatch" "$@" 2>"$log" &
  pids+=("$!")
  last_pid="$!"
  last_log="$log"
}
# Waits for the n-th line holding the text as the file gets it.
traced() {
  local count
  count="$(timeout 60 grep -m "${3:-1}" -cF "$2" <(tail -n +1 -F "$1" 2>/dev/null) || true)"
  [ "$count" = "${3:-1}" ] || fail "no \"$2\" in $1: $(tail -3 "$1")"
}
# The page is a local file, which the browser renders off the network.
# shellcheck source=chromium.sh
source "$root/tests/e2e/chromium.sh"

cat "$root/scripts/demodata/device.snmp" "$root/tests/e2e/fixtures/statusdevice.snmp" >"$TAVIK_ROOT/status.snmp"
# An identifier no model is catalogued for: the product named serves it.
demo_snmpd_start "$TAVIK_ROOT/status.snmp" 1.3.6.1.4.1.57319.9.77
address="127.0.0.1:$DEMO_SNMPD_PORT"
# A name of no product is refused, in one line, and installs nothing.
if TAVIK_PRODUCT=nosuch "$host" device "$address" install Office 2>"$TAVIK_ROOT/nosuch"; then
  fail "an unknown product was installed"
fi
grep -qF 'TAVIK_PRODUCT "nosuch" names no fixture product' "$TAVIK_ROOT/nosuch" || fail "nosuch: $(cat "$TAVIK_ROOT/nosuch")"
[ "$(TAVIK_PRODUCT=basalt "$host" device "$address" install Office)" = "installed Office" ] ||
  fail "Office was not installed"

start "$TAVIK_ROOT/status.log" '"Office" /s'
traced "$last_log" "printwatch: the status page was written: 10 alerts, 1 colorants"
[ "$(state 's["current"]' Office)" = 1 ] || fail "not on the status page"
file="$(state 's["pages"]["1"]["file"]' Office)"
case "$file" in *HTMSt.htm) ;; *) fail "the page's file: $file" ;; esac
[ "$(stat -c %a "$file")" = 600 ] || fail "the page is not the user's alone: $(stat -c %a "$file")"
[ "$(state 's["pages"]["1"]["navigated"]' Office)" = "file://$file" ] || fail "the browser was not sent to the page"

chrome --dump-dom "file://$file" >"$TAVIK_ROOT/dom.html" || fail "chromium did not render the page"
chrome --screenshot="$TAVIK_ROOT/page.png" --window-size=800,600 "file://$file" >/dev/null ||
  fail "chromium made no screenshot"
python3 - "$TAVIK_ROOT/dom.html" "$TAVIK_ROOT/page.png" "$address" <<'EOF' || fail "the rendered page"
import html.parser, os, struct, sys, urllib.parse, zlib

dom_path, png_path, address = sys.argv[1:]
dom = open(dom_path, encoding="utf-8").read()


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.stack, self.images, self.text = {}, [], [], {}
        self.body = {}

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "body":
            self.body = attrs
        if "id" in attrs:
            self.ids[attrs["id"]] = (tag, attrs)
        if tag == "img" and attrs.get("src"):
            self.images.append(attrs["src"])
        if tag not in ("img", "meta", "br"):
            self.stack.append(attrs.get("id"))

    def handle_endtag(self, tag):
        if tag not in ("img", "meta", "br") and self.stack:
            self.stack.pop()

    def handle_data(self, data):
        for owner in self.stack:
            if owner:
                self.text[owner] = self.text.get(owner, "") + data


page = Page()
page.feed(dom)
assert page.body.get("data-built") == "true", "the page's script did not finish"
assert page.text.get("devicename") == "Office", page.text.get("devicename")
assert page.text.get("deviceaddress") == address, page.text.get("deviceaddress")
assert page.text.get("devicelocation") == "Demo room", page.text.get("devicelocation")
alerts = [page.text.get("alert%d" % n, "") for n in range(1, 12)]
expected = ["</script><b id=pwn>\"\\\nend", "Paper jam in tray 2", "Front cover open", "Fuser error",
            "Toner low", "Waste toner nearly full", "Drum near end of life", "Output bin nearly full",
            "Energy saver on", "Tray 3 low", ""]
assert alerts == expected, alerts
assert "pwn" not in page.ids, "the alert's markup became an element"
import re
icons = [re.search(r'/GIFS/(\w+)\.gif', item) for item in re.findall(r'<li id="alert\d+">(.*?)</li>', dom, re.S)]
icons = [m.group(1) if m else None for m in icons]
assert icons == ["ERROR"] * 4 + ["WARN"] * 4 + [None] * 2, icons
assert page.text.get("toner1", "").strip() == "29%", page.text.get("toner1")
assert any(src.endswith("/GIFS/Black25.GIF") for src in page.images), page.images
# The device's trays in display order, each with its image set by name
# (tray-1: set 1, tray-3: set 3, the bypass tray: set 10) and level; the
# fourth, which no keyword names, under the device's own name.
trays = [page.text.get("tray%d" % n) for n in range(1, 6)]
assert trays == ["tray-150%", "tray-3Not available", "bypass-trayLow (10%)", "Output binUnknown", None], trays
tray_images = [src.rsplit("/", 1)[1] for src in page.images if "/GIFS/Tray" in src]
assert tray_images == ["Tray1_50.GIF", "Tray3_Empty.GIF", "Tray10_Low.GIF", "Tray10_Unknown.GIF"], tray_images
for src in page.images:
    assert src.startswith("file://"), src
    path = urllib.parse.unquote(urllib.parse.urlparse(src).path)
    assert os.path.isfile(path), path

# The screenshot is a picture, not one colour.
data = open(png_path, "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
chunks, at = b"", 8
while at < len(data):
    length, name = struct.unpack(">I4s", data[at:at + 8])
    if name == b"IDAT":
        chunks += data[at + 8:at + 8 + length]
    at += 12 + length
rows = zlib.decompress(chunks)
stride = len(rows) // height
distinct = {rows[y * stride + 1:(y + 1) * stride] for y in range(0, height, 7)}
assert len(distinct) > 5, "a blank screenshot"
EOF

# A device whose alerts are all empty information alerts: the Ready alert.
grep -v '^\.1\.3\.6\.1\.2\.1\.43\.18\.' "$TAVIK_ROOT/status.snmp" >"$TAVIK_ROOT/ready.snmp"
printf '%s\n' ".1.3.6.1.2.1.43.18.1.1.2.1.1 integer 1" ".1.3.6.1.2.1.43.18.1.1.8.1.1 string" >>"$TAVIK_ROOT/ready.snmp"
mv "$TAVIK_ROOT/ready.snmp" "$DEMO_SNMPD_DIR/fixture.table"
"$host" monitor Office send --tracker 273 5475 0 >/dev/null
traced "$last_log" "printwatch: the status page was written: 1 alerts, 1 colorants"
chrome --dump-dom "file://$file" >"$TAVIK_ROOT/ready.html" || fail "chromium did not render the ready page"
python3 - "$TAVIK_ROOT/ready.html" <<'EOF' || fail "the ready page"
import re, sys
dom = open(sys.argv[1], encoding="utf-8").read()
assert 'data-built="true"' in dom
items = re.findall(r'<li id="alert(\d+)">(.*?)</li>', dom, re.S)
assert [n for n, _ in items] == ["1"], items
assert "Ready" in items[0][1] and "/GIFS/READY.gif" in items[0][1], items
# No placeholder shows: the page's text holds none.
assert "&lt;&lt;TVK_" not in dom
EOF

"$host" monitor Office send --tracker 16 0 0 >/dev/null
wait "$last_pid" || fail "printwatch ended with status $?"
