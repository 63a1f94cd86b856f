#!/usr/bin/env bash
# End-to-end: the GTK3 front-end's embedded browser on a display (Xvfb),
# through viewkitgtk_probe: a viewable window of at least 470 x 330 whose
# first page shows a local file in WebKitGTK (its title loaded, the view
# sized as its control was, the page's colour on a screenshot of the
# window); a click on a link that leaves the page reaches the desktop's
# handler (a test's xdg-open first on PATH) with the address as its one
# argument, and the browser stays on its page. On the second page the list
# view shows its model's columns (their shares of its width) and rows, and
# a click on a row selects it through the model, whose owner is told.
set -euo pipefail
probe="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "viewkitdisplay.sh: $*" >&2; exit 1; }
unset DBUS_SESSION_BUS_ADDRESS
# GTK and WebKit keep what they allocated until the process ends.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
# Xvfb has no GPU: WebKit draws in software.
export WEBKIT_DISABLE_COMPOSITING_MODE=1 WEBKIT_DISABLE_DMABUF_RENDERER=1 LIBGL_ALWAYS_SOFTWARE=1

# The page: one link, the whole page, to an address on loopback that
# nothing serves (the browser must not go there; WebKit refuses links to
# well-known ports such as 9 outright).
cat >"$TAVIK_ROOT/page.htm" <<'PAGE'
<!DOCTYPE html><html><head><title>Probe page</title></head>
<body style="margin:0"><a id="out" href="http://127.0.0.1:47231/case/42?a=1&amp;b=2%20c"
style="display:block;width:100%;height:100vh;background:#cc0033;color:#ffffff">leave</a></body></html>
PAGE
# The desktop's handler writes what it was given into a pipe the test reads.
mkdir "$TAVIK_ROOT/handler"
mkfifo "$TAVIK_ROOT/handler/opened"
printf '#!/bin/sh\nprintf "%%s|%%s\\n" "$#" "$1" >"%s/handler/opened"\n' "$TAVIK_ROOT" >"$TAVIK_ROOT/handler/xdg-open"
chmod +x "$TAVIK_ROOT/handler/xdg-open"
export PATH="$TAVIK_ROOT/handler:$PATH" PROBE="$probe"

cat >"$TAVIK_ROOT/run.sh" <<'RUN'
set -euo pipefail
fail() { echo "viewkitdisplay.sh: $*" >&2; exit 1; }
coproc PROBE_RUN { timeout 60 "$PROBE" "$TAVIK_ROOT/page.htm" 2>"$TAVIK_ROOT/probe.log"; }
read -r -t 45 loaded <&"${PROBE_RUN[0]}" || fail "the page never loaded: $(tail -3 "$TAVIK_ROOT/probe.log")"
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^viewkit probe$' | head -n 1)"
geometry="$(xwininfo -id "$window" | sed -n 's/^ *\(Width\|Height\|Map State\): *//p' | tr '\n' ' ')"
import -window "$window" "$TAVIK_ROOT/shot.png"
# The link fills the page: a click in the browser's middle follows it.
exec 3<>"$TAVIK_ROOT/handler/opened"
xdotool mousemove --window "$window" 230 200 click 1
read -r -t 20 opened <&3 || opened="nothing"
echo widgets >&"${PROBE_RUN[1]}"
read -r -t 20 after <&"${PROBE_RUN[0]}" || after="no answer"
printf 'page 1\nwidgets\n' >&"${PROBE_RUN[1]}"
read -r -t 20 listed <&"${PROBE_RUN[0]}" || listed="no answer"
xdotool mousemove --window "$window" 100 110 click 1
read -r -t 20 clicked <&"${PROBE_RUN[0]}" || clicked="no click"
eval "exec ${PROBE_RUN[1]}>&-"
wait "$PROBE_RUN_PID" || fail "the probe failed: $(tail -3 "$TAVIK_ROOT/probe.log")"
printf '%s\n' "$loaded" "$geometry" "$opened" "$after" "$listed" "$clicked"
RUN
out="$(xvfb-run -a -s "-screen 0 1280x1024x24" bash "$TAVIK_ROOT/run.sh")" || fail "the run on the display failed"

python3 - "$TAVIK_ROOT" "$out" <<'CHECK' || fail "what the window holds: $out"
import json, sys
root, out = sys.argv[1], sys.argv[2].split("\n")
loaded, geometry, opened, after, listed = json.loads(out[0]), out[1].split(), out[2], json.loads(out[3]), json.loads(out[4])
clicked = out[5]
assert loaded["tabs"] == ["Status", "Active Jobs"] and loaded["current"] == 0, loaded
web = loaded["web"]
assert web["uri"] == "file://" + root + "/page.htm" and web["title"] == "Probe page", web
assert not web["loading"] and web["width"] == 466 and web["height"] == 274, web
assert loaded["list"] is None and loaded["buttons"] == [], loaded
assert int(geometry[0]) >= 470 and int(geometry[1]) >= 330 and geometry[2] == "IsViewable", geometry
assert opened == "1|http://127.0.0.1:47231/case/42?a=1&b=2%20c", opened
assert after["web"]["uri"] == web["uri"], after
assert listed["current"] == 1 and listed["web"] is None, listed
columns = listed["list"]["columns"]
assert [(c["title"], c["width"]) for c in columns] == [("Document", 279), ("Status", 186)], listed
assert all(c["header_shown"] >= c["header_needed"] > 0 for c in columns), columns
assert listed["list"]["rows"] == [["report.pdf", "Printing"], ["letter.doc", "Held"], ["photo.jpg", "Pending"]], listed
assert clicked in ("clicked 0", "clicked 1", "clicked 2"), clicked
CHECK
# The page's colour is on the screen: the browser drew it.
colours="$(convert "$TAVIK_ROOT/shot.png" -format %c histogram:info:-)"
grep -qi "#CC0033" <<<"$colours" || fail "the window's screenshot shows no page: $(sort -rn <<<"$colours" | head -3)"
echo "viewkitdisplay.sh: passed"
