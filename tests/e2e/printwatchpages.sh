#!/usr/bin/env bash
# End-to-end: the job monitor's restrictions and support, against a loopback
# snmpd as the device and an HTTP server on the TCP side of its port. The
# restrictions page of a Basalt CBR device lists a restriction by time and
# by application as two rows without line breaks; an http restrictions
# address in the device's answer makes the page its browser, a javascript:
# one keeps the list. The support button of an Obelisk device opens the
# address its link's page gives, once, with the desktop's handler; a device
# that gives no answer gets the fallback address.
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
fail() { echo "printwatchpages.sh: $*" >&2; exit 1; }
me="$(id -un)"

# The desktop's handler of addresses, the test's: it notes what it is given.
mkdir "$TAVIK_ROOT/handler"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/handler/opened"\n' "$TAVIK_ROOT" >"$TAVIK_ROOT/handler/xdg-open"
chmod +x "$TAVIK_ROOT/handler/xdg-open"
export PATH="$TAVIK_ROOT/handler:$PATH"

# The current page's state (a Python expression over p, the page).
page() {
  "$host" monitor "$1" state |
    python3 -c "import json,sys; s=json.load(sys.stdin); p=s['pages'][str(s['current'])]; print($2)"
}
start() {
  local log="$1"
  shift
  TAVIK_TRACE=stderr TAVIK_MESSAGE_CLOCK_RATE=20 timeout 60 "$printwatch" "$@" 2>"$log" &
  pids+=("$!")
  last_pid="$!"
}
# Waits for the first line holding the text as the file gets it, bounded.
told() {
  timeout 30 grep -m 1 -qF "$2" <(tail -n +1 -F "$1" 2>/dev/null) ||
    fail "never told \"$2\" in $1: $(grep -v '^    in' "$1" 2>/dev/null | tail -5)"
}
ended() {
  "$host" monitor "$1" send 32769 0 0 >/dev/null
  wait "$last_pid" || fail "printwatch ended with status $?"
}

# The device's web pages, on the TCP side of its port. The agent's port was
# free on TCP too when it was picked; should another program take it first,
# the device starts again on another.
routes="$TAVIK_ROOT/routes.json"
write_routes() { python3 -c 'import json,sys; json.dump(json.loads(sys.argv[1]), open(sys.argv[2], "w"))' "$1" "$routes"; }
write_routes '[]'
http_pid=""
for _ in 1 2 3 4 5; do
  demo_snmpd_start "$root/scripts/demodata/device.snmp" 1.3.6.1.4.1.57319.9.77
  rm -f "$TAVIK_ROOT/http.port"
  HTTPPEER_PORT="$DEMO_SNMPD_PORT" python3 "$root/tests/peers/httppeer.py" "$routes" "$TAVIK_ROOT/http.port" \
    "$TAVIK_ROOT/http.journal" 2>"$TAVIK_ROOT/http.log" &
  http_pid="$!"
  # Listening once it wrote its port; a server that could not listen ends.
  waited_from=$SECONDS
  while kill -0 "$http_pid" 2>/dev/null && [ ! -s "$TAVIK_ROOT/http.port" ] &&
    [ $((SECONDS - waited_from)) -lt 60 ]; do sleep 0.1; done
  [ -s "$TAVIK_ROOT/http.port" ] && break
  kill "$http_pid" 2>/dev/null || true
  http_pid=""
  demo_snmpd_stop
done
[ -n "$http_pid" ] || fail "the HTTP server did not start: $(tail -3 "$TAVIK_ROOT/http.log")"
pids+=("$http_pid")
address="127.0.0.1:$DEMO_SNMPD_PORT"

# Restrictions of the user: two-sided printing every day all day, and
# long-edge two-sided printing but from two programs.
restrictions() {
  python3 - "$1" <<'PY'
import sys
link = sys.argv[1]
days = "".join('<value syntax="keyword">%s</value>' % d for d in
               ("sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"))
def restriction(context, value):
    return ('<value syntax="collection"><context syntax="collection">' + context +
            '</context><restricted syntax="collection"><sides-supported syntax="1setOf">'
            '<value syntax="keyword">' + value + '</value></sides-supported></restricted></value>')
always = ('<job-creation-times syntax="1setOf"><value syntax="collection"><days-of-week syntax="1setOf">' + days +
          '</days-of-week><day-time-periods syntax="1setOf"><value syntax="rangeOfInteger"><lower-bound '
          'syntax="integer">0</lower-bound><upper-bound syntax="integer">86399</upper-bound></value>'
          '</day-time-periods></value></job-creation-times>')
programs = ('<applications-all-but syntax="1setOf"><value syntax="name">explorer</value>'
            '<value syntax="name">printui</value></applications-all-but>')
web = '<web-link-user-restrictions syntax="uri">%s</web-link-user-restrictions>' % link if link else ""
print('<?xml version="1.0"?><GetPrintContextBasedRestrictionsResponse>' + web +
      '<context-based-restrictions syntax="1setOf">' + restriction(always, "two-sided-short-edge") +
      restriction(programs, "two-sided-long-edge") + '</context-based-restrictions>'
      '</GetPrintContextBasedRestrictionsResponse>')
PY
}
serve_restrictions() {
  write_routes "$(python3 -c 'import json,sys; print(json.dumps([{"path": "/device.xml", "query": "cbr=1", "body": sys.argv[1]}]))' \
    "$(restrictions "$1")")"
}

[ "$(TAVIK_PRODUCT=basalt-cbr "$host" device "$address" install Office)" = "installed Office" ] ||
  fail "Office was not installed"
serve_restrictions ""
start "$TAVIK_ROOT/list.log" '"Office" /r'
told "$TAVIK_ROOT/list.log" "the restrictions page lists 2 rows"
[ "$(page Office 'p["mode"], len(p["rows"])')" = "list 2" ] || fail "restrictions: $(page Office p)"
page Office 'p["rows"]' >"$TAVIK_ROOT/rows"
python3 - "$TAVIK_ROOT/rows" <<'PY' || fail "the restriction rows: $(cat "$TAVIK_ROOT/rows")"
import ast, sys
rows = [r["cells"] for r in ast.literal_eval(open(sys.argv[1]).read())]
assert not any(c in cell for row in rows for cell in row for c in "\r\n"), rows
first, second = rows
# The values and the time on the first row, the programs on a row of their
# own whose text starts with eight spaces.
assert first[1].endswith("/12AM-11:59PM"), first
assert second[0] == " " and second[1][:8] == " " * 8 and second[1].endswith("explorer, printui"), second
PY
ended Office
grep -qF "/device.xml?&cbr=1&username=$me" "$TAVIK_ROOT/http.journal" || fail "no restrictions asked: $(cat "$TAVIK_ROOT/http.journal")"

# An http restrictions address the device gives: the page is its browser
# on it, without rows; a javascript: one leaves the list. A printer keeps
# the device's answer for two minutes, and a job monitor started within
# them takes that one (the page's mode is fixed when it is made), so each
# case is a printer of its own whose first answer is the one served.
for link in "Linked http://$address/restrictions.html web 0 shows_the_device's_restrictions_page" \
  "Scripted javascript:alert(1) list 2 lists_2_rows"; do
  read -r printer where mode rows said <<<"$link"
  [ "$(TAVIK_PRODUCT=basalt-cbr "$host" device "$address" install "$printer")" = "installed $printer" ] ||
    fail "$printer was not installed"
  serve_restrictions "$where"
  start "$TAVIK_ROOT/$printer.log" "\"$printer\" /r"
  told "$TAVIK_ROOT/$printer.log" "the restrictions page ${said//_/ }"
  [ "$(page "$printer" 'p["mode"], len(p["rows"])')" = "$mode $rows" ] ||
    fail "restrictions address $where: $(page "$printer" p)"
  ended "$printer"
done

# The support button of an Obelisk device.
[ "$(TAVIK_PRODUCT=obelisk "$host" device "$address" install Desk)" = "installed Desk" ] ||
  fail "Desk was not installed"
answer='<?xml version="1.0"?><GetPrinterElementsResponse><printer-attributes><printer-make-and-model>Tavik Obelisk 9300</printer-make-and-model><web-link-support>http://'"$address"'/case</web-link-support></printer-attributes></GetPrinterElementsResponse>'
write_routes "$(python3 -c 'import json,sys; print(json.dumps([{"path": "/get-printer-attributes", "body": sys.argv[1]}, {"path": "/case", "body": "  https://support.example/case/42\r\n"}]))' "$answer")"
start "$TAVIK_ROOT/support.log" '"Desk" /s'
[ "$(page Desk '[b["id"] for b in p["buttons"]]')" = "[5106, 5107]" ] || fail "the support buttons: $(page Desk p)"
"$host" monitor Desk send --tab 273 5106 0 >/dev/null
told "$TAVIK_ROOT/handler/opened" "https://support.example/case/42&loc=en-us"
grep -qF "/get-printer-attributes?" "$TAVIK_ROOT/http.journal" || fail "the device was not asked"
grep -qF "document-format=application_2Foctet-stream" "$TAVIK_ROOT/http.journal" || fail "the query: $(cat "$TAVIK_ROOT/http.journal")"
# A device that gives no answer: the fallback of the product's model.
write_routes '[]'
"$host" monitor Desk send --tab 273 5106 0 >/dev/null
told "$TAVIK_ROOT/handler/opened" "http://support.tavik.example/go/ma/go.asp?Model=Obelisk%209300&loc=en-us"
[ "$(grep -c . "$TAVIK_ROOT/handler/opened")" = 2 ] || fail "opened: $(cat "$TAVIK_ROOT/handler/opened")"
ended Desk
echo "printwatchpages.sh: ok"
