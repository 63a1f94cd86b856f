#!/usr/bin/env bash
# End-to-end: printwatch's tracker drawn on a display (Xvfb), against the
# demo's device on a loopback snmpd: a viewable window named the tracker's
# title, at least 470 x 330, placed where it was when it closed, though not
# when its right edge would pass the screen; a flash sets its urgency hint;
# F1 opens the help page of the current page; `tavik-host monitor ...
# widgets` shows GTK's tabs, one per page of the state, and the active jobs
# page's list and delete button as its state has them; at the window's
# least size every job list's column header shows its title whole and the
# completed jobs' cells their texts whole; a basalt printer's
# status page is its browser on the page's file, drawn; no browser engine
# runs while the status page was never shown.
set -euo pipefail
host="$1"
printwatch="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'demo_snmpd_stop; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "printwatchdisplay.sh: $*" >&2; exit 1; }
unset DBUS_SESSION_BUS_ADDRESS
# GTK keeps what it allocated until the process ends.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
# Xvfb has no GPU: the pages' browsers draw in software.
export WEBKIT_DISABLE_COMPOSITING_MODE=1 WEBKIT_DISABLE_DMABUF_RENDERER=1 LIBGL_ALWAYS_SOFTWARE=1

demo_snmpd_start "$root/scripts/demodata/device.snmp" 1.3.6.1.4.1.57319.1.2
"$host" device "127.0.0.1:$DEMO_SNMPD_PORT" install Office >/dev/null
# A basalt printer on the same device, whose status page is a file of its own.
TAVIK_PRODUCT=basalt "$host" device "127.0.0.1:$DEMO_SNMPD_PORT" install Front >/dev/null
export HOST="$host" PRINTWATCH="$printwatch"
# The desktop's handler of addresses, one of the test's: it notes what it
# is given. The help is on the web, and this machine counts as online.
mkdir "$TAVIK_ROOT/handler"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/handler/opened"\n' "$TAVIK_ROOT" >"$TAVIK_ROOT/handler/xdg-open"
chmod +x "$TAVIK_ROOT/handler/xdg-open"
export PATH="$TAVIK_ROOT/handler:$PATH" TAVIK_NETWORK_INTERFACES="lo=127.0.0.1,eth0=192.0.2.10"

# One run of the tracker on the display: where its window is, then (with
# MOVE_TO "X Y") it is moved there and closed.
cat >"$TAVIK_ROOT/run.sh" <<'RUN'
set -euo pipefail
# A step that fails names itself, for the failure's message.
trap 'echo "run.sh line $LINENO: \"$BASH_COMMAND\" failed" >>"$TAVIK_ROOT/run.errors"' ERR
printer="${PRINTER:-Office}"
title="$printer - Tavik Print Watch"
# The window's widgets into the file once GTK has laid its list out: until
# then a column's header has no width of its own (1 pixel). Bounded; the
# checks that follow tell what is wrong with a list that never is.
laid_out_widgets() {
  local until=$((SECONDS + 120))
  while "$HOST" monitor "$printer" widgets >"$1" &&
    ! python3 -c 'import json,sys; l=json.load(open(sys.argv[1]))["list"]; sys.exit(l is not None and any(c["header_shown"] <= 1 for c in l["columns"]))' "$1" &&
    [ "$SECONDS" -lt "$until" ]; do
    sleep 0.2
  done
}
TAVIK_TRACE=stderr timeout 300 "$PRINTWATCH" "$printer" "${START:-/a}" 2>"$TAVIK_ROOT/display.log" &
pid=$!
window="$(timeout 120 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)"
if [ "${START:-}" = /s ]; then
  # The status page: its browser on the page's file, drawn.
  timeout 120 grep -m 1 -qF "the window's browser loaded a file page" <(tail -n +1 -F "$TAVIK_ROOT/display.log") ||
    echo "no status page"
  "$HOST" monitor "$printer" state >"$TAVIK_ROOT/status-state.json"
  "$HOST" monitor "$printer" widgets >"$TAVIK_ROOT/status-widgets.json"
  import -window "$window" "$TAVIK_ROOT/status.png"
  "$HOST" monitor "$printer" send 32769 0 0 >/dev/null
  wait "$pid"
  exit 0
fi
if [ "${START:-}" = /c ]; then
  # The completed jobs page, at the window's least size.
  laid_out_widgets "$TAVIK_ROOT/completed-widgets.json"
  "$HOST" monitor "$printer" send 32769 0 0 >/dev/null
  wait "$pid"
  exit 0
fi
xwininfo -id "$window" | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\|Map State\): *//p' | tr '\n' ' '
echo
xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*program specified minimum size: //p'
"$HOST" monitor Office send 1028 32771 0 >/dev/null
if [ -z "${MOVE_TO:-}" ]; then
  "$HOST" monitor Office state >"$TAVIK_ROOT/state.json"
  laid_out_widgets "$TAVIK_ROOT/widgets.json"
  # The status page was never shown: no browser engine runs for it.
  # (The program runs under timeout: its children are the grandchildren.)
  echo "browser processes $(for child in $(pgrep -P "$pid"); do pgrep -l -P "$child"; done | grep -c WebKit || true)"
fi
# The hint reaches the X server once the program's main loop has drawn
# the change, which may be after the flash was answered: its first value
# that says so, as xprop sees the property change.
timeout 120 grep -m 1 -qi urgen <(timeout 120 xprop -spy -id "$window" WM_HINTS 2>/dev/null) && echo urgent
# F1 opens the help page of the page's topic with the desktop's handler.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key F1
timeout 120 grep -m 1 -o "FileName=db_active_jobs&" <(tail -n +1 -F "$TAVIK_ROOT/handler/opened" 2>/dev/null) || echo "no help"
if [ -z "${MOVE_TO:-}" ]; then
  # A click on the first tab shows its page in the model too.
  place="$(python3 -c 'import json,sys; x, y, w, h = json.load(open(sys.argv[1]))["tab_places"][0]; print(x + w // 2, y + h // 2)' "$TAVIK_ROOT/widgets.json")"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $place click 1
  timeout 120 grep -m 1 -qF "the tab at 0 was chosen" <(tail -n +1 -F "$TAVIK_ROOT/display.log") || echo "no tab chosen"
  "$HOST" monitor Office state >"$TAVIK_ROOT/clicked.json"
fi
if [ -n "${MOVE_TO:-}" ]; then
  # shellcheck disable=SC2086
  xdotool windowmove --sync "$window" $MOVE_TO
  "$HOST" monitor Office state >/dev/null
  "$HOST" monitor Office send --tracker 16 0 0 >/dev/null
else
  "$HOST" monitor Office send 32769 0 0 >/dev/null
fi
wait "$pid"
RUN
on_display() {
  rm -f "$TAVIK_ROOT/run.errors"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$TAVIK_ROOT/run.sh" ||
    fail "a run on the display failed: $(cat "$TAVIK_ROOT/run.errors" 2>/dev/null) $(tail -3 "$TAVIK_ROOT/display.log")"
}

first="$(MOVE_TO="300 200" on_display)"
[ "$(head -n 1 <<<"$first")" = "100 100 470 330 IsViewable " ] || fail "the first window: $first"
[ "$(sed -n 2p <<<"$first")" = "470 by 330" ] || fail "the least size: $first"
[ "$(sed -n 3p <<<"$first")" = "urgent" ] || fail "a flash set no urgency: $first"
[ "$(sed -n 4p <<<"$first")" = "FileName=db_active_jobs&" ] || fail "F1 opened no help: $first"
# The second run is where the first closed; one whose right edge would
# pass the screen stays where it starts.
second="$(MOVE_TO="1000 200" on_display)"
[ "$(head -n 1 <<<"$second")" = "300 200 470 330 IsViewable " ] || fail "the restored window: $second"
third="$(on_display)"
[ "$(head -n 1 <<<"$third")" = "100 100 470 330 IsViewable " ] || fail "a place past the screen was used: $third"
! grep -q "no tab chosen" <<<"$third" || fail "a click on a tab chose nothing: $third"
grep -qx "browser processes 0" <<<"$third" || fail "a browser started for a page never shown: $third"
python3 - "$TAVIK_ROOT/clicked.json" <<'CHECK' || fail "after the tab's click: $(cat "$TAVIK_ROOT/clicked.json")"
import json, sys
state = json.load(open(sys.argv[1]))
assert state["current"] == state["tabs"][0]["key"], state["current"]
CHECK
python3 - "$TAVIK_ROOT/state.json" "$TAVIK_ROOT/widgets.json" <<'CHECK' || fail "widgets: $(cat "$TAVIK_ROOT/widgets.json")"
import json, sys
state, widgets = (json.load(open(name)) for name in sys.argv[1:3])
assert len(widgets["tabs"]) == len(state["tabs"]) >= 2 and all(widgets["tabs"]), (widgets, state["tabs"])
keys = [tab["key"] for tab in state["tabs"]]
assert widgets["current"] == keys.index(state["current"]), (widgets["current"], keys, state["current"])
# The active jobs page: GTK's list holds the rows the page's state lists.
page = state["pages"][str(state["current"])]
assert widgets["list"]["rows"] == [row["cells"] for row in page["rows"]] and page["rows"], (widgets, page)
assert len(widgets["list"]["columns"]) == len(page["columns"]), (widgets, page)
# At the window's least size every column's header shows its title whole:
# a column narrower than its title is widened to it.
for column in widgets["list"]["columns"]:
    assert column["header_shown"] >= column["header_needed"] > 0, column
# Its delete button, as the page's state has it.
assert widgets["buttons"] == [{"text": page["delete"]["text"], "enabled": page["delete"]["enabled"]}], (widgets, page)
assert widgets["web"] is None, widgets
CHECK
completed="$(START=/c on_display)"
[ -z "$completed" ] || fail "the completed jobs page's run: $completed"
python3 - "$TAVIK_ROOT/completed-widgets.json" <<'CHECK' || fail "completed widgets: $(cat "$TAVIK_ROOT/completed-widgets.json")"
import json, sys
widgets = json.load(open(sys.argv[1]))
assert len(widgets["list"]["columns"]) == 5, widgets
assert widgets["list"]["rows"], widgets
for column in widgets["list"]["columns"]:
    assert column["header_shown"] >= column["header_needed"] > 0, column
    # Nor is a cell cut: a column narrower than its widest cell is widened.
    assert column["shown"] >= column["cells_needed"] > 0, column
CHECK
status="$(PRINTER=Front START=/s on_display)"
[ -z "$status" ] || fail "the status page's run: $status"
python3 - "$TAVIK_ROOT/status-state.json" "$TAVIK_ROOT/status-widgets.json" <<'CHECK' || fail "status widgets: $(cat "$TAVIK_ROOT/status-widgets.json")"
import json, sys
state, widgets = (json.load(open(name)) for name in sys.argv[1:3])
page = state["pages"]["1"]
assert state["current"] == 1 and page["file"].endswith("HTMSt.htm"), state["current"]
# The browser is on the page's file, as the page sent it, at its size.
assert page["navigated"].startswith("file://") and widgets["web"]["uri"] == page["navigated"], (widgets, page)
assert not widgets["web"]["loading"] and widgets["web"]["width"] >= 400, widgets
assert widgets["list"] is None, widgets
shown = [b for b in page.get("buttons", []) if b["shown"]]
assert widgets["buttons"] == [{"text": b["text"], "enabled": b["enabled"]} for b in shown], (widgets, page.get("buttons"))
CHECK
colours="$(convert "$TAVIK_ROOT/status.png" -format %c histogram:info:- | wc -l)"
[ "$colours" -gt 5 ] || fail "the status page's screenshot is blank: $colours colours"
# Without a display the job monitor draws nothing, and says so.
DISPLAY= timeout 60 "$printwatch" Office /a 2>/dev/null &
headless=$!
nowidgets="$("$host" monitor Office widgets 2>&1 >/dev/null)" && fail "widgets without a display succeeded"
grep -q "draws no window" <<<"$nowidgets" || fail "widgets without a display: $nowidgets"
if "$host" monitor Office widgets more 2>/dev/null; then fail "widgets took an argument"; fi
"$host" monitor Office send 32769 0 0 >/dev/null
wait "$headless"
echo "printwatchdisplay.sh: passed"
