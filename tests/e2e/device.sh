#!/usr/bin/env bash
# End-to-end: tavik-host device against a loopback snmpd playing the demo's
# device: its identity, installed options, passcode default and status, its
# job list with the device's own job ids, which stay the same from listing
# to listing, a cancel of the user's own job, and cancels refused (another
# user's job, a job not listed) with their reasons; bad arguments and a device that
# does not answer get one line and status 1, the latter within the time-out;
# its texts beyond ASCII are shown as the device wrote them. A person's
# listing names its columns and says states and levels in words; the
# "--format lines" form (one item a line, states and levels as numbers) is
# the one scripts read, and stays as it was.
set -euo pipefail
host="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'demo_snmpd_stop; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "device.sh: $*" >&2; exit 1; }

# The agent listens on [::1] as well: an IPv6 address, in brackets with a
# port, reaches the same device.
DEMO_SNMPD_IPV6=1
demo_snmpd_start "$root/scripts/demodata/device.snmp" 1.3.6.1.4.1.57319.1.2
address="127.0.0.1:$DEMO_SNMPD_PORT"

# On a loaded machine an answer may come too late for one run: a run that
# missed a line is tried again, three runs at most.
status_lines=('model Halcyon 5200' 'sys-obj-id 1.3.6.1.4.1.57319.1.2' 'option installable-hard-drive-actual installed'
              'option tkdv-ui-installable-fax-passcode tkdv-ui-fax-passcode-enable'
              'lan-fax-passcode-default tkdv-ui-fax-passcode-enable'
              'connection device-connection-connected-with-data' 'alert warning Toner low'
              'alert critical Paper jam in tray 2' 'supply black 80' 'supply cyan 25' 'supply yellow 29'
              'tray tray-1 ready 50 iso-a4 stationery' 'tray bypass-tray low 10 na-letter labels'
              'tray tray-3 not-ready -2 unspecified stationery' 'tray Output bin empty -2 unspecified stationery')
check_status() {
  local output missing="" attempt line
  for attempt in 1 2 3; do
    output="$("$host" device "$1" status --format lines 2>&1)" || true
    missing=""
    for line in "${status_lines[@]}"; do
      grep -qxF -- "$line" <<<"$output" || missing="$line"
    done
    # Those four trays only: the third names no size, and its unknown media
    # is plain paper; the fourth, named by no keyword, has its own name.
    [ "$(grep -c '^tray ' <<<"$output")" -eq 4 ] || missing="four trays"
    [ -n "$missing" ] || break
  done
  [ -z "$missing" ] || fail "status at $1: missing \"$missing\" in: $output"
}
# The last address is the second written out: the same device, whose
# status the second run cached, so that run starts from the cache (which
# leaves out the tray the device names itself) and still lists all four.
for at in "$address" "[::1]:$DEMO_SNMPD_PORT" "[0:0:0:0:0:0:0:1]:$DEMO_SNMPD_PORT"; do
  check_status "$at"
done
# A person's status: a name with a blank in double quotes, levels the
# Printer MIB gives no number of in its words.
for attempt in 1 2 3; do
  person="$("$host" device "$address")"
  missing=""
  for line in 'tray tray-1 ready 50 iso-a4 stationery' 'tray tray-3 not-ready unknown unspecified stationery' \
              'tray "Output bin" empty unknown unspecified stationery' 'supply black 80' 'model Halcyon 5200'; do
    grep -qxF -- "$line" <<<"$person" || missing="$line"
  done
  [ -n "$missing" ] || break
done
[ -z "$missing" ] || fail "a person's status lacks \"$missing\": $person"

# Jobs carry the device's own ids (the job number of their row in its job
# table), the same in every listing; completed jobs too.
job_lines=('job 2 5 bob Slides.odp' 'job 3 4 carol Memo.odt' 'job 1 9 alice Report.pdf')
listed() {
  local attempt line missing
  for attempt in 1 2 3; do
    jobs="$("$host" device "$address" jobs --format lines)"
    missing=""
    for line in "$@"; do
      grep -qxF -- "$line" <<<"$jobs" || missing="$line"
    done
    [ -n "$missing" ] || return 0
  done
  fail "jobs: no \"$missing\" in: $jobs"
}
listed "${job_lines[@]}"
[ "$(grep -c '^job ' <<<"$jobs")" -eq 3 ] || fail "jobs: not three: $jobs"
# A person's listing: a line naming the columns, then a job a line with its
# state in words, in the columns the first line names.
person_jobs() {
  python3 - "$1" <<'PY'
import sys
lines = sys.argv[1].splitlines()
header = lines[0]
assert header.split() == ["JOB", "STATE", "OWNER", "NAME"], header
starts = [header.index(column) for column in ("JOB", "STATE", "OWNER", "NAME")]
rows = []
for line in lines[1:]:
    cells = [line[a:b].strip() for a, b in zip(starts, starts[1:] + [len(line)])]
    assert all(line[start - 1] == " " for start in starts[1:]), line
    rows.append(cells)
assert rows == [["2", "processing", "bob", "Slides.odp"], ["3", "held", "carol", "Memo.odt"],
                ["1", "completed", "alice", "Report.pdf"]], rows
PY
}
for attempt in 1 2 3; do
  person="$("$host" device "$address" jobs)"
  person_jobs "$person" 2>/dev/null && break
done
person_jobs "$person" || fail "a person's jobs: $person"
# Cancelling refused: another user's job, one not listed. One line, status 1,
# saying why; bob's job stays, with its id.
refused() {
  if "$host" device "$address" cancel "$1" >"$TAVIK_ROOT/out" 2>"$TAVIK_ROOT/error"; then
    fail "cancel $1 was taken: $(cat "$TAVIK_ROOT/out")"
  fi
  [ "$(wc -l <"$TAVIK_ROOT/error")" -eq 1 ] && [ ! -s "$TAVIK_ROOT/out" ] ||
    fail "cancel $1: not one line: $(cat "$TAVIK_ROOT/out" "$TAVIK_ROOT/error")"
  grep -qxF "tavik-host device: job $1 was not cancelled: $2" "$TAVIK_ROOT/error" ||
    fail "cancel $1: $(cat "$TAVIK_ROOT/error")"
}
refused 2 "it is bob's job, and only its owner may cancel it"
refused 99 "no such job"
refused 1 "it has ended (completed) and cannot be cancelled"
listed "${job_lines[@]}"
[ ! -s "$DEMO_SNMPD_DIR/sets.journal" ] || fail "a cancel reached the device: $(cat "$DEMO_SNMPD_DIR/sets.journal")"

# The user's own job (carol's, given to the user) is cancelled; the others
# keep their ids, and the id of the job that ended names no other job.
me="$(id -un)"
# (Tray 3's level is "at least one sheet" now, which the Printer MIB says as -3.)
sed -e "s/ string carol\$/ string $me/" -e 's/^\(.1.3.6.1.2.1.43.8.2.1.10.1.3 integer\) -2$/\1 -3/' \
  "$root/scripts/demodata/device.snmp" >"$TAVIK_ROOT/own.snmp"
mv "$TAVIK_ROOT/own.snmp" "$DEMO_SNMPD_DIR/fixture.table"
listed 'job 2 5 bob Slides.odp' "job 3 4 $me Memo.odt" 'job 1 9 alice Report.pdf'
[ "$("$host" device "$address" cancel 3)" = "cancelled 3" ] || fail "the user's job 3 was not cancelled"
listed 'job 2 5 bob Slides.odp' 'job 1 9 alice Report.pdf'
grep -qF 'Memo.odt' <<<"$jobs" && fail "the cancelled job is still listed: $jobs"
refused 3 "no such job"
for attempt in 1 2 3; do
  person="$("$host" device "$address")"
  grep -qxF 'tray tray-3 not-ready some remaining unspecified stationery' <<<"$person" && break
done
grep -qxF 'tray tray-3 not-ready some remaining unspecified stationery' <<<"$person" ||
  fail "a level of -3 is not \"some remaining\": $person"
"$host" device "$address" --format lines | grep -qxF 'tray tray-3 not-ready -3 unspecified stationery' ||
  fail "the lines' level of -3: $("$host" device "$address" --format lines)"
[ "$(grep -c ' integer 1414$' "$DEMO_SNMPD_DIR/sets.journal")" -eq 1 ] ||
  fail "not one cancel at the device: $(cat "$DEMO_SNMPD_DIR/sets.journal")"

for bad in "" "bad_host!" "$address:1" "127.0.0.1:0" "$address frob" "$address cancel" "$address cancel x" \
           "$address jobs extra" "$address jobs --format" "$address jobs --format xml" "$address cancel 3 --format lines"; do
  # shellcheck disable=SC2086
  if "$host" device $bad >"$TAVIK_ROOT/out" 2>"$TAVIK_ROOT/error"; then
    fail "\"$bad\" was taken"
  fi
  [ "$(wc -l <"$TAVIK_ROOT/error")" -eq 1 ] || fail "\"$bad\": not one line of error"
  grep -q '^tavik-host device: ' "$TAVIK_ROOT/error" || fail "\"$bad\": $(cat "$TAVIK_ROOT/error")"
  [ ! -s "$TAVIK_ROOT/out" ] || fail "\"$bad\": printed $(cat "$TAVIK_ROOT/out")"
done

# A line end in an argument the command refuses is shown escaped: still one line.
if "$host" device $'bad\nhost' >"$TAVIK_ROOT/out" 2>"$TAVIK_ROOT/error"; then
  fail "an address with a line end was taken"
fi
[ "$(wc -l <"$TAVIK_ROOT/error")" -eq 1 ] || fail "an address with a line end: $(cat "$TAVIK_ROOT/error")"
grep -qF 'not a device address: "bad\nhost"' "$TAVIK_ROOT/error" || fail "escaped address: $(cat "$TAVIK_ROOT/error")"

# A printer installed again keeps its raw port unless a new one is given;
# the device answers, so nothing is said but "installed NAME".
port_number() {
  sqlite3 "$TAVIK_ROOT/state.db" "SELECT hex(data) FROM registry_value WHERE hive = 'printer:$1' AND path = 'Port' AND name = 'PortNumber'"
}
for install in "--raw-port 4711:67120000" ":67120000" "tkdv-job-notification=tkdv-notification-off:67120000" \
  "--raw-port 4712:68120000"; do
  # shellcheck disable=SC2086
  "$host" device "$address" install Kept ${install%%:*} >"$TAVIK_ROOT/out" 2>"$TAVIK_ROOT/error" ||
    fail "install Kept ${install%%:*}: $(cat "$TAVIK_ROOT/error")"
  [ "$(cat "$TAVIK_ROOT/out")" = "installed Kept" ] && [ ! -s "$TAVIK_ROOT/error" ] ||
    fail "install Kept ${install%%:*}: $(cat "$TAVIK_ROOT/out" "$TAVIK_ROOT/error")"
  [ "$(port_number Kept)" = "${install#*:}" ] || fail "install Kept ${install%%:*}: the raw port is $(port_number Kept)"
done

# The device goes away: one line, status 1, well within the command's time-out.
demo_snmpd_stop_agent
started=$SECONDS
if "$host" device "$address" >"$TAVIK_ROOT/out" 2>"$TAVIK_ROOT/error"; then
  fail "a device that went away answered"
fi
[ $((SECONDS - started)) -le 15 ] || fail "the unreachable device held the command $((SECONDS - started)) s"
grep -qxF "tavik-host device: no device answers at $address" "$TAVIK_ROOT/error" || fail "unreachable: $(cat "$TAVIK_ROOT/error")"
[ ! -s "$TAVIK_ROOT/out" ] || fail "unreachable: printed $(cat "$TAVIK_ROOT/out")"
# A printer installed for it is installed, status 0, and one line says the
# device did not answer; one at an address reserved for documentation says so.
"$host" device "$address" install Unanswered >"$TAVIK_ROOT/out" 2>"$TAVIK_ROOT/error" ||
  fail "install for the device that went away: $(cat "$TAVIK_ROOT/error")"
[ "$(cat "$TAVIK_ROOT/out")" = "installed Unanswered" ] || fail "install unanswered: $(cat "$TAVIK_ROOT/out")"
[ "$(cat "$TAVIK_ROOT/error")" = "tavik-host device: no device answers at $address: Unanswered is installed for the model's own device (1.3.6.1.4.1.57319.1.2)" ] ||
  fail "install unanswered said: $(cat "$TAVIK_ROOT/error")"
"$host" device 192.0.2.1 install Documented >"$TAVIK_ROOT/out" 2>"$TAVIK_ROOT/error" || fail "install at 192.0.2.1"
[ "$(cat "$TAVIK_ROOT/error")" = "tavik-host device: 192.0.2.1 is reserved for documentation and names no device: Documented is installed for the model's own device (1.3.6.1.4.1.57319.1.2)" ] ||
  fail "install at 192.0.2.1 said: $(cat "$TAVIK_ROOT/error")"

# A hostile device: line ends and control sequences in its texts are printed
# escaped, so they forge no line and reach no terminal.
demo_snmpd_stop
cat "$root/scripts/demodata/device.snmp" "$root/tests/e2e/fixtures/hostiledevice.snmp" >"$TAVIK_ROOT/hostile.snmp"
demo_snmpd_start "$TAVIK_ROOT/hostile.snmp" 1.3.6.1.4.1.57319.1.2
address="127.0.0.1:$DEMO_SNMPD_PORT"
for attempt in 1 2 3; do
  output="$("$host" device "$address" --format lines)"
  jobs="$("$host" device "$address" jobs --format lines)"
  grep -qF 'alert warning' <<<"$output" && grep -qF 'Slides' <<<"$jobs" && break
done
person="$("$host" device "$address")$("$host" device "$address" jobs)"
grep -qxF 'model Halcyon 5200\nconnection device-connection-connected' <<<"$output" || fail "hostile model: $output"
grep -qxF 'alert warning Jam\r\nsupply black 99' <<<"$output" || fail "hostile alert: $output"
grep -qxF 'job 2 5 bob\x9b31m\x07 Slides\x1b[2J.odp' <<<"$jobs" || fail "hostile job: $jobs"
grep -qxF 'tray Bin\ntray tray-1 ready 100 iso-a4 stationery\x1b[2J empty -2 unspecified stationery' <<<"$output" ||
  fail "hostile tray: $output"
# A backslash is doubled, so the text cannot forge an escape; a
# bidirectional control is escaped by its code point.
for listing in "$output" "$person"; do
  grep -qxF 'alert critical Tray\\nalert \u202e2 yart' <<<"$listing" || fail "hostile backslash and override: $listing"
done
if grep -qxE 'connection device-connection-connected|supply black 99|tray tray-1 ready 100 iso-a4 stationery.*' <<<"$output"; then
  fail "the device's text forged a line: $output"
fi
# No control character but the line ends, C1 controls included (UTF-8 C2 80
# to C2 9F), nor a bidirectional control (U+202A to U+202E, U+2066 to U+2069).
if LC_ALL=C grep -qP '[\x00-\x09\x0b-\x1f\x7f]|\xc2[\x80-\x9f]|\xe2\x80[\xaa-\xae]|\xe2\x81[\xa6-\xa9]' <<<"$output$jobs$person"; then
  fail "a control character was printed: $(cat -A <<<"$output$jobs$person")"
fi

# Texts beyond ASCII: those the device sends in UTF-8 are shown as it wrote
# them, and octets that are no UTF-8 are one character each.
demo_snmpd_stop
cat "$root/scripts/demodata/device.snmp" "$root/tests/e2e/fixtures/textdevice.snmp" >"$TAVIK_ROOT/text.snmp"
demo_snmpd_start "$TAVIK_ROOT/text.snmp" 1.3.6.1.4.1.57319.1.2
address="127.0.0.1:$DEMO_SNMPD_PORT"
for attempt in 1 2 3; do
  output="$("$host" device "$address" --format lines)"
  jobs="$("$host" device "$address" jobs --format lines)"
  grep -qF 'alert critical' <<<"$output" && grep -qF 'Memo' <<<"$jobs" && break
done
"$host" device "$address" | grep -qxF 'tray "Fach 1" ready 50 iso-a4 stationery' ||
  fail "a person's tray of the device's own name: $("$host" device "$address")"
grep -qxF 'job 2 5 Jürgen Bericht Über Köln.pdf' <<<"$jobs" || fail "UTF-8 job text: $jobs"
grep -qxF 'alert critical Papierstau – Fach 2' <<<"$output" || fail "UTF-8 alert text: $output"
# Trays named by no keyword are listed with the names the device gave them.
for line in 'tray Fach 1 ready 50 iso-a4 stationery' 'tray bypass-tray low 10 na-letter labels' \
            'tray tray-9 not-ready -2 unspecified stationery' 'tray Ausgabefach empty -2 unspecified stationery'; do
  grep -qxF -- "$line" <<<"$output" || fail "trays: no \"$line\" in: $output"
done
exit 0
