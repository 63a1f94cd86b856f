#!/usr/bin/env bash
# End-to-end: the demo's device (a loopback snmpd) served by printers of
# three models, as the README installs Office and a person adds others:
# each printer keeps its own model and pages after the others' installs;
# the status page of Office shows the device's name and alerts, that of a
# Tamarack printer a jam as a jam with every toner's picture on disk, both
# rendered in headless Chromium (its DOM and a screenshot); once the device
# stops answering, the page says it cannot be reached.
set -euo pipefail
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
host="$1"
printwatch="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT LC_ALL=C
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  demo_snmpd_stop
  rm -rf "$TAVIK_ROOT"
}
trap cleanup EXIT
fail() { echo "printwatchshared.sh: $*" >&2; exit 1; }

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
ended() {
  wait "$1" || fail "printwatch ended with status $?"
}
# Waits for the n-th line holding the text as the file gets it.
traced() {
  local count
  count="$(timeout 60 grep -m "${3:-1}" -cF "$2" <(tail -n +1 -F "$1" 2>/dev/null) || true)"
  [ "$count" = "${3:-1}" ] || fail "no \"$2\" in $1: $(tail -3 "$1")"
}
# The browser renders the local page off the network.
# shellcheck source=chromium.sh
source "$root/tests/e2e/chromium.sh"
# The page of the printer as Chromium renders it: its DOM and a screenshot.
render() {
  local file
  file="$(state 's["pages"]["1"]["file"]' "$1")"
  [ "$(state 's["pages"]["1"]["navigated"]' "$1")" = "file://$file" ] || fail "$1: the browser is not on the page"
  chrome --dump-dom "file://$file" >"$TAVIK_ROOT/$1.html" || fail "$1: chromium did not render the page"
  chrome --screenshot="$TAVIK_ROOT/$1.png" --window-size=800,600 "file://$file" >/dev/null ||
    fail "$1: chromium made no screenshot"
}
# Checks a rendered page: the device's name and the alerts in order, each
# with its picture; every image on disk; the screenshot not one colour.
rendered() {
  python3 - "$TAVIK_ROOT/$1.html" "$TAVIK_ROOT/$1.png" "$1" "$2" <<'EOF'
import html.parser, json, os, re, struct, sys, urllib.parse, zlib

dom_path, png_path, name, alerts = sys.argv[1], sys.argv[2], sys.argv[3], json.loads(sys.argv[4])
dom = open(dom_path, encoding="utf-8").read()


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.stack, self.images, self.text, self.body = [], [], {}, {}

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "body":
            self.body = attrs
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
assert page.text.get("devicename") == name, page.text.get("devicename")
shown = [page.text.get("alert%d" % n, "") for n in range(1, len(alerts) + 2)]
assert shown == [text for text, _ in alerts] + [""], shown
icons = [re.search(r'/GIFS/(\w+)\.gif', item) for item in re.findall(r'<li id="alert\d+">(.*?)</li>', dom, re.S)]
assert [m.group(1) if m else None for m in icons] == [icon for _, icon in alerts], icons
for src in page.images:
    assert src.startswith("file://"), src
    path = urllib.parse.unquote(urllib.parse.urlparse(src).path)
    assert os.path.isfile(path), "a picture that is no file: " + src
data = open(png_path, "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
width, height = struct.unpack(">II", data[16:24])
chunks, at = b"", 8
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IDAT":
        chunks += data[at + 8:at + 8 + length]
    at += 12 + length
rows = zlib.decompress(chunks)
stride = len(rows) // height
assert len({rows[y * stride + 1:(y + 1) * stride] for y in range(0, height, 7)}) > 5, "a blank screenshot"
EOF
}

demo_snmpd_start "$root/scripts/demodata/device.snmp" 1.3.6.1.4.1.57319.1.2
address="127.0.0.1:$DEMO_SNMPD_PORT"
# The README's printer, then two of other models for the same device.
[ "$("$host" device "$address" install Office)" = "installed Office" ] || fail "Office was not installed"
[ "$(TAVIK_PRODUCT=quilln "$host" device "$address" install Y)" = "installed Y" ] || fail "Y was not installed"
[ "$(TAVIK_PRODUCT=tamarack "$host" device "$address" install Tam)" = "installed Tam" ] || fail "Tam was not installed"

# Each keeps its model and pages: Office follows the device's jobs, the
# quilln printer has no job pages.
start "$TAVIK_ROOT/office.log" Office /a
office="$last_pid"
office_log="$last_log"
[ "$(state '[t["key"] for t in s["tabs"]], s["current"]' Office)" = "[1, 3, 4] 3" ] ||
  fail "Office lost its pages: $("$host" monitor Office state)"
[ "$(state 'len(s["pages"]["3"]["rows"]) > 0' Office)" = True ] || fail "Office lists no jobs"
start "$TAVIK_ROOT/y.log" Y /a
[ "$(state '[t["key"] for t in s["tabs"]], s["current"]' Y)" = "[1] 1" ] ||
  fail "Y has pages of another model: $("$host" monitor Y state)"
"$host" monitor Y send 32769 0 0 >/dev/null
ended "$last_pid"

# Office's status page: the device's name and alerts, not an empty browser
# (asked for once the activity window, which takes no page requests, closed).
if [ "$(state 's["activity"]' Office)" = True ]; then
  traced "$office_log" "printwatch: the activity window closed"
fi
"$host" monitor Office send 32771 1 0 >/dev/null
traced "$office_log" "printwatch: the status page was written: 2 alerts"
render Office
rendered Office '[["Paper jam in tray 2", "ERROR"], ["Toner low", "WARN"]]' || fail "Office's page"

# A Tamarack printer of the same device: the jam is a jam, and every
# toner shown has its picture.
start "$TAVIK_ROOT/tam.log" Tam /s
traced "$last_log" "printwatch: the status page was written: 2 alerts"
render Tam
rendered Tam '[["Paper jam in tray 2", "ERROR"], ["Toner low", "WARN"]]' || fail "Tam's page"
"$host" monitor Tam send 32769 0 0 >/dev/null
ended "$last_pid"

# The device stops: once its status source fails, the page says the
# device cannot be reached, not what it said last. Each request to the
# device that is gone tries once, a quarter of a second.
python3 - "$TAVIK_ROOT/state.db" <<'EOF'
import sqlite3, struct, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert or ignore into registry_key values ('machine/root3', 'Software', '', 'Software')")
db.execute("insert or ignore into registry_key values ('machine/root3', 'Software\\Tavik', 'Software', 'Tavik')")
db.execute("insert or ignore into registry_key values ('machine/root3', 'Software\\Tavik\\netkit', 'Software\\Tavik', 'netkit')")
for name, value in (("SnmpTimeout", 250), ("SnmpRetries", 0)):
    db.execute("insert or replace into registry_value values ('machine/root3', 'Software\\Tavik\\netkit', ?, 4, ?)",
               (name, struct.pack("<I", value)))
db.commit()
EOF
demo_snmpd_stop
traced "$office_log" "the device's connection is device-connection-disconnected"
traced "$office_log" "printwatch: the status page was written: 1 alerts"
render Office
rendered Office '[["The device cannot be reached.", "ERROR"]]' || fail "Office's page without its device"
"$host" monitor Office send 32769 0 0 >/dev/null
ended "$office"
echo "printwatchshared.sh: passed"
