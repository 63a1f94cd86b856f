#!/usr/bin/env bash
# End-to-end: what a person typing tavik-host's K=V commands is told. options
# lists every keyword print takes with its values (each starred value taken
# back by devmode, the page sizes as many as a refusal lists); a misspelt
# keyword or value is answered with the near one wherever it is typed; a
# keyword setting takes one of its values; a failure names its file and the
# system's reason, and a PDF document the command that makes it printable
# (run here with Ghostscript, and the result printed); a state folder is made
# only where its folder exists; a document without a title is named after its
# file.
set -uo pipefail
host="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "cliguidance.sh: $*" >&2; exit 1; }
for tool in gs python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
export TAVIK_ROOT="$work/root"
mkdir "$TAVIK_ROOT"

# ---- options: every keyword a line, the current value starred ----
"$host" options >"$work/options" 2>"$work/err" || fail "options: status $?: $(cat "$work/err")"
[ -s "$work/err" ] && fail "options wrote to standard error: $(cat "$work/err")"
for line in 'tkdv-booklet: *false true' 'tkdv-page-layout: *1-up 2-up 4-up 6-up 9-up 16-up' \
  'tkdv-page-layout-outlines: on *off' 'copies: (1 to 999)' 'tkdv-ms-copies: *1 (1 to 999)' \
  'tkdv-ms-resolution: "200 x 200 x 3" "300 x 300 x 3" "400 x 400 x 3" *"600 x 600 x 3"' \
  'sides: one-sided two-sided-long-edge two-sided-short-edge'; do
  grep -qF -- "$line" "$work/options" || fail "options lacks \"$line\": $(head -c 400 "$work/options")"
done
grep -vqE '^[A-Za-z0-9./_-]+: ' "$work/options" && fail "a line of options is no KEYWORD: ...: $(grep -vE '^[A-Za-z0-9./_-]+: ' "$work/options" | head -3)"
# Every value a refusal of the page size lists, and no "and N more".
"$host" print tkdv-media-size-option=bogus -o /dev/null 2>"$work/err" && fail "a bogus page size was taken"
grep -q ' more' "$work/err" && fail "the refusal's list is cut short: $(cut -c1-300 "$work/err")"
python3 - "$work/options" "$work/err" <<'PY' || exit 1
import sys
options = {l.split(":", 1)[0]: l.split(":", 1)[1].split() for l in open(sys.argv[1])}
listed = [v.lstrip("*") for v in options["tkdv-media-size-option"]]
refused = open(sys.argv[2]).read().strip().split("; allowed: ", 1)[1].split(", ")
if len(listed) < 100 or listed != refused:
    sys.exit("cliguidance.sh: options lists %d page sizes, the refusal %d" % (len(listed), len(refused)))
PY
# What options stars, devmode takes back as it is, all in one change.
python3 - "$host" "$work/options" <<'PY' || exit 1
import shlex, subprocess, sys
host, path = sys.argv[1:]
changes = []
for line in open(path):
    keyword, rest = line.rstrip("\n").split(": ", 1)
    for word in shlex.split(rest):
        if word.startswith("*") and not (keyword.startswith("tkdv-effective-col/") or keyword.startswith("tkdv-application-col/")):
            changes.append(keyword + "=" + word[1:].strip('"'))
if len(changes) < 40:
    sys.exit("cliguidance.sh: only %d starred values" % len(changes))
done = subprocess.run([host, "devmode"] + changes, capture_output=True, text=True)
if done.returncode != 0:
    sys.exit("cliguidance.sh: devmode refused a starred value: " + done.stderr.strip())
PY
"$host" devmode tkdv-page-layout=2-up tkdv-booklet=true sides=two-sided-long-edge >/dev/null ||
  fail "devmode refused choices options lists"
# A printer named must be installed; one that is, is listed.
"$host" options --printer Nosuch >/dev/null 2>"$work/err" && fail "options of a printer that is not installed"
grep -qxF 'tavik-host options: no printer "Nosuch" is installed' "$work/err" || fail "Nosuch: $(cat "$work/err")"
[ "$("$host" device 192.0.2.1 install Desk)" = "installed Desk" ] || fail "Desk was not installed"
"$host" options --printer Desk >"$work/desk" || fail "options --printer Desk failed"
grep -qF 'tkdv-booklet: *false true' "$work/desk" || fail "Desk's options: $(head -3 "$work/desk")"
# (The fax product's printer in a state folder of its own: the printer of
# the default product's commands below stays installed for that product.)
mkdir "$work/fax"
# Read from a file: grep -q ends at its first match, and options' later
# writes would fail against the closed pipe.
TAVIK_ROOT="$work/fax" TAVIK_PRODUCT=halcyon-fax "$host" options >"$work/fax-options" ||
  fail "options of the fax product failed"
grep -q '^fax-out-col/output-quality: ' "$work/fax-options" ||
  fail "the fax product's options lack the fax quality"
# The help of the K=V commands points to options.
for command in print devmode printticket sheets fax; do
  "$host" "$command" --help | grep -qF 'tavik-host options lists every KEYWORD' || fail "$command --help: no options"
done

# ---- A misspelt keyword or value: the near one ----
expect_refusal() {
  local expected="$1"
  shift
  "$@" >/dev/null 2>"$work/err" && fail "$*: taken"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$*: not one line: $(cat "$work/err")"
  grep -qF -- "$expected" "$work/err" || fail "$*: expected \"$expected\", got: $(cut -c1-300 "$work/err")"
}
expect_refusal 'tavik-host print: unknown keyword "sidez" (did you mean "sides"?)' "$host" print sidez=one-sided
expect_refusal 'unknown value "one-sidd" for "sides" (did you mean "one-sided"?); allowed: one-sided, two-sided-long-edge, two-sided-short-edge' \
  "$host" print sides=one-sidd
expect_refusal 'unknown value "a4" for "tkdv-media-size-option" (did you mean "iso-a4"?)' "$host" print tkdv-media-size-option=a4
expect_refusal 'tavik-host devmode: unknown keyword "tkdv-page-layot" (did you mean "tkdv-page-layout"?)' \
  "$host" devmode tkdv-page-layot=2-up
expect_refusal 'tavik-host ticket: unknown keyword "sheet-colate" (did you mean "sheet-collate"?)' \
  "$host" ticket sheet-colate=uncollated
expect_refusal 'tavik-host printticket: unknown keyword "tkdv-bookelt" (did you mean "tkdv-booklet"?)' \
  "$host" printticket tkdv-bookelt=true
expect_refusal 'unknown device setting "tkdv-job-notifcation" (did you mean "tkdv-job-notification"?)' \
  "$host" print --device-setting tkdv-job-notifcation=tkdv-notification-on -o /dev/null
expect_refusal 'tavik-host halftone: unknown keyword "tkdv-ms-uni-halftne" (did you mean "tkdv-ms-uni-halftone"?)' \
  "$host" halftone tkdv-ms-uni-halftne=ms-hi-contrast
expect_refusal 'tavik-host coversheet: unknown keyword "tkdv-lanfax-coversheet-nmae" (did you mean "tkdv-lanfax-coversheet-name"?)' \
  env TAVIK_ROOT="$work/fax" TAVIK_PRODUCT=halcyon-fax "$host" coversheet tkdv-lanfax-coversheet=lanfax-coversheet-on \
  tkdv-lanfax-coversheet-nmae=Alice
expect_refusal 'tavik-host print: unknown keyword "bogus"' "$host" print bogus=1
grep -q 'did you mean' "$work/err" && fail "a far-off keyword got a guess: $(cat "$work/err")"
# The settings API's keys and values, and a misspelt printer name: the
# installed printer it is near.
expect_refusal 'tavik-host settings: get tkdv-ms-copis: 0x80580008 (unknown keyword; did you mean "tkdv-ms-copies"?)' \
  "$host" settings get tkdv-ms-copis
expect_refusal 'tavik-host settings: values tkdv-bookelt: 0x80580008 (unknown keyword; did you mean "tkdv-booklet"?)' \
  "$host" settings values tkdv-bookelt
expect_refusal 'tavik-host settings: set n-up.helper: 0x8058000A (no value of that name; did you mean "2-up-border"?)' \
  "$host" settings set n-up.helper=2-up-bordr
for command in "print --printer Dsek -o /dev/null" "options --printer Dsek" "settings --printer Dsek list"; do
  # shellcheck disable=SC2086
  expect_refusal "tavik-host ${command%% *}: no printer \"Dsek\" is installed (did you mean \"Desk\"?)" "$host" $command
done

# ---- A keyword setting takes one of its values ----
expect_refusal 'tavik-host device: unknown value "on" for "tkdv-job-notification" (did you mean "tkdv-notification-on"?); allowed: tkdv-notification-on, tkdv-notification-off' \
  "$host" device 192.0.2.1 install Notified tkdv-job-notification=on
"$host" options --printer Notified >/dev/null 2>&1 && fail "a refused install installed the printer"
[ "$("$host" device 192.0.2.1 install Notified tkdv-job-notification=tkdv-notification-on \
  tkdv-share-diagnostic-data=Enabled)" = "installed Notified" ] || fail "the install of one of the values was refused"

# ---- Failures name the file and the system's reason ----
cat >"$work/report.source.ps" <<'PS'
%!PS-Adobe-3.0
%%BoundingBox: 0 0 595 842
%%Pages: 1
%%EndComments
%%Page: 1 1
/Helvetica findfont 24 scalefont setfont 72 700 moveto (Quarterly report) show
showpage
%%EOF
PS
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -o "$work/report.pdf" "$work/report.source.ps" || fail "no PDF made"
expect_refusal "tavik-host print: $work/report.pdf: a PDF document, not PostScript; make it PostScript first: gs -sDEVICE=ps2write -o $work/report.ps $work/report.pdf" \
  "$host" print --document "$work/report.pdf" -o "$work/job.prn"
# The one thing that fixes it does: the command it names makes a document print takes.
command="$(sed -n 's/.*make it PostScript first: //p' "$work/err")"
[ "${command%% *}" = gs ] || fail "the refusal names no Ghostscript command: $(cat "$work/err")"
# shellcheck disable=SC2086
gs -q -dSAFER -dBATCH -dNOPAUSE ${command#gs } >/dev/null 2>&1 || fail "the command the refusal names failed: $command"
"$host" print --document "$work/report.ps" -o "$work/job.prn" >/dev/null || fail "the made PostScript was not printed"
expect_refusal "tavik-host print: $work/no-folder/job.prn: cannot be written (No such file or directory)" \
  "$host" print -o "$work/no-folder/job.prn"
# A state folder only where its folder exists, and never a tree below a missing home.
expect_refusal "the state folder $work/missing/root cannot be made: its folder $work/missing does not exist" \
  env TAVIK_ROOT="$work/missing/root" "$host" devmode
[ -e "$work/missing" ] && fail "a missing TAVIK_ROOT's folder was made"
expect_refusal "the state folder $work/nohome/x/.local/state/tavik cannot be made: the home folder $work/nohome/x does not exist" \
  env -u TAVIK_ROOT -u XDG_STATE_HOME HOME="$work/nohome/x" "$host" devmode
[ -e "$work/nohome" ] && fail "a tree was made below a missing home"
# A read-only state folder and a watermark file that cannot be written, in a
# mount namespace of the test's own where one can be made.
if unshare -rm true 2>/dev/null; then
  # shellcheck disable=SC2016
  unshare -rm bash -c '
    work="$1" host="$2"
    mkdir -p "$work/ro"
    mount --bind "$work/ro" "$work/ro" && mount -o remount,bind,ro "$work/ro" || exit 99
    TAVIK_ROOT="$work/ro" "$host" print -o /dev/null 2>"$work/ro-print"; echo $? >"$work/ro-print.status"
    "$host" watermark --text DRAFT >/dev/null 2>"$work/ro-first" || exit 98
    wm="$TAVIK_ROOT/Users/$(id -u)/AppData/Tavik"
    echo "$wm" >"$work/ro-folder"
    mount --bind "$wm" "$wm" && mount -o remount,bind,ro "$wm" || exit 99
    "$host" watermark --text SECRET >/dev/null 2>"$work/ro-watermark"; echo $? >"$work/ro-watermark.status"
  ' _ "$work" "$host"
  status=$?
  [ "$status" != 99 ] || fail "no read-only bind mount could be made in the mount namespace"
  [ "$status" != 98 ] || fail "the first watermark failed: $(cat "$work/ro-first")"
  [ "$(cat "$work/ro-print.status")" = 1 ] || fail "print in a read-only state folder: $(cat "$work/ro-print")"
  grep -qxF "tavik-host print: the state database $work/ro/state.db cannot be opened: unable to open database file (Read-only file system)" \
    "$work/ro-print" || fail "read-only state folder: $(cat "$work/ro-print")"
  wm="$(cat "$work/ro-folder")"
  [ "$(cat "$work/ro-watermark.status")" = 1 ] || fail "watermark in a read-only folder: $(cat "$work/ro-watermark")"
  grep -qxF "tavik-host watermark: the watermark file $wm/TvkWmV5.ini cannot be written (Read-only file system)" \
    "$work/ro-watermark" || fail "read-only watermark file: $(cat "$work/ro-watermark")"
else
  echo "cliguidance.sh: no mount namespace can be made here: the read-only cases are left out" >&2
fi

# ---- A document without a title is named after its file, as lp names it ----
cp "$work/report.source.ps" "$work/Untitled notes.ps"
"$host" print --document "$work/Untitled notes.ps" -o "$work/named.prn" >/dev/null || fail "the untitled document failed"
grep -aqF '@PJL JOB NAME = "Untitled notes.ps"' "$work/named.prn" ||
  fail "the job is not named after its file: $(grep -a 'JOB NAME' "$work/named.prn")"
sed 's/^%%Pages: 1$/%%Title: Quarterly\n%%Pages: 1/' "$work/report.source.ps" >"$work/titled.ps"
"$host" print --document "$work/titled.ps" -o "$work/titled.prn" >/dev/null || fail "the titled document failed"
grep -aqF '@PJL JOB NAME = "Quarterly"' "$work/titled.prn" || fail "the title does not name the job: $(grep -a 'JOB NAME' "$work/titled.prn")"
exit 0
