#!/usr/bin/env bash
# End-to-end: tavik-host sends nothing to any address but the loopback. Each
# command runs in a network namespace of its own, which holds only a
# loopback (unshare -n, as root; unshare -rn as another user where user
# namespaces are allowed), under strace, which records every connect,
# sendto and sendmsg: the fixture printers' port addresses are never
# contacted, and a job on the ticket printer neither waits on its port's
# device nor spins in zero time-out polls. A device on a loopback snmpd in
# the namespace is still asked. Without unshare, strace or ip the test is
# skipped (status 77). The browser the page tests use is checked alike.
set -euo pipefail
host="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "loopbackonly.sh: $*" >&2; exit 1; }
skip() { echo "loopbackonly.sh: skipped: $*" >&2; exit 77; }

if [ "${2:-}" != "--inside" ]; then
  for tool in unshare strace ip python3 snmpd sqlite3 iconv; do
    command -v "$tool" >/dev/null || PATH="$PATH:/usr/sbin:/sbin" command -v "$tool" >/dev/null ||
      skip "$tool is not installed"
  done
  export PATH="$PATH:/usr/sbin:/sbin"
  if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare -n)
  else
    namespace=(unshare -rn)
  fi
  "${namespace[@]}" true 2>/dev/null || skip "no network namespace can be made here (${namespace[*]})"
  strace -qq -o /dev/null true 2>/dev/null || skip "strace may not trace here"
  exec "${namespace[@]}" "$0" "$host" --inside
fi

ip link set lo up || fail "the namespace's loopback does not come up"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
work="$(mktemp -d)"
TAVIK_ROOT="$work/root"
mkdir "$TAVIK_ROOT"
export TAVIK_ROOT
trap 'demo_snmpd_stop; rm -rf "$work"' EXIT

# Runs tavik-host under strace in a fresh state folder (or the one that
# TRACED_ROOT names); the trace goes to $work/NAME.trace, the output to
# $work/NAME.out. The command's status is left to the caller. LeakSanitizer
# cannot run under ptrace: leaks are left to the other tests.
traced() {
  local name="$1"
  shift
  TAVIK_ROOT="${TRACED_ROOT:-$(mktemp -d -p "$work")}" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    strace -f -qq --seccomp-bpf -e signal=none \
    -e trace=connect,sendto,sendmsg,sendmmsg,poll,ppoll -o "$work/$name.trace" \
    "$host" "$@" >"$work/$name.out" 2>"$work/$name.err" || true
}

# Every peer address a trace names, one a line: "127.0.0.1", "::1", ...
# (the source addresses of packet information are none).
addresses() {
  grep -oE 'sin_addr=inet_addr\("[^"]*"\)|inet_pton\(AF_INET6, "[^"]*", &sin6_addr' "$1" |
    sed -E 's/[^"]*"([^"]*)".*/\1/' || true
}

check_loopback_only() {
  local name="$1" address outside=""
  while read -r address; do
    case "$address" in
      127.*|::1|::ffff:127.*) ;;
      *) outside="$outside $address" ;;
    esac
  done < <(addresses "$work/$name.trace")
  [ -z "$outside" ] || {
    address="${outside# }"
    fail "$name sent to$outside: $(grep -F "\"${address%% *}\"" "$work/$name.trace" | head -5)"
  }
}

# A poll with a zero time-out, as strace shows it: poll(..., N, 0) or ppoll
# with {tv_sec=0, tv_nsec=0}.
zero_polls() {
  grep -cE '(^|[^p])poll\(.*, 0\) +=|ppoll\(.*\{tv_sec=0, tv_nsec=0\}' "$1" || true
}

ticket="$work/t.xml"
"$host" printticket >"$ticket" 2>"$work/printticket-make.err" || fail "no ticket: $(cat "$work/printticket-make.err")"

traced print-ticket print --ticket "$ticket" -o "$work/ticket.prn"
grep -q '^job [0-9]*: ' "$work/print-ticket.out" || fail "the ticket job did not print: $(cat "$work/print-ticket.err")"
check_loopback_only print-ticket
# A few zero time-out polls ask whether an event is set; a wait that spins
# makes thousands.
spins="$(zero_polls "$work/print-ticket.trace")"
[ "$spins" -le 100 ] || fail "the ticket job polled $spins times without waiting"

traced print print -o "$work/plain.prn"
grep -q '^job [0-9]*: ' "$work/print.out" || fail "the plain job did not print: $(cat "$work/print.err")"
check_loopback_only print
traced printticket printticket "$ticket"
check_loopback_only printticket
traced capabilities printticket --capabilities
check_loopback_only capabilities
traced ticket ticket --pjl copies=2
check_loopback_only ticket
traced devmode devmode copies=2
check_loopback_only devmode
traced devcaps devcaps papers
check_loopback_only devcaps
# The device pages ask the device of the printer's port, which they give
# the loopback address.
traced sheets sheets --device
grep -q '^dsdriver printBinNames ' "$work/sheets.out" || fail "the device pages published nothing: $(cat "$work/sheets.err")"
check_loopback_only sheets
traced watermark watermark -o "$work/watermark.ps"
check_loopback_only watermark
traced demo demo
check_loopback_only demo

# A numeric address in another spelling than the dotted decimal is read as
# the resolvers read it (inet_aton: octal parts, hexadecimal parts, one
# 32-bit number) before the documentation range is told: 192.000.002.017 is
# 192.0.2.15, so neither the device's SNMP nor a job's raw port sends a
# packet (the transports' own tests take the other spellings). An address
# such a spelling makes outside that range (010.001.002.003 is 8.1.2.3) is
# refused with one line.
TRACED_ROOT="$(mktemp -d -p "$work")"
traced octal-doc-install device 192.000.002.017 install Doc
[ "$(cat "$work/octal-doc-install.out")" = "installed Doc" ] ||
  fail "192.000.002.017: not installed: $(cat "$work/octal-doc-install.err")"
check_loopback_only octal-doc-install
traced octal-doc-print print --printer Doc --pages 1
[ "$(cat "$work/octal-doc-print.err")" = \
  "tavik-host print: the job was not printed: 192.000.002.017 is reserved for documentation and names no device" ] ||
  fail "192.000.002.017: the job: $(cat "$work/octal-doc-print.err")"
check_loopback_only octal-doc-print
traced octal-status device 010.001.002.003 status
[ "$(cat "$work/octal-status.err")" = \
  "tavik-host device: 010.001.002.003 is read as the address 8.1.2.3: give the address in that form" ] ||
  fail "010.001.002.003: $(cat "$work/octal-status.err")"
check_loopback_only octal-status
# The printer's port set to such a spelling by another program.
address="$(printf '010.001.002.003' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n')"
sqlite3 "$TRACED_ROOT/state.db" "UPDATE registry_value SET data = X'${address}0000'
  WHERE hive = 'printer:Doc' AND path = 'Port' AND name = 'Address'" || fail "the port was not set"
traced octal-print print --printer Doc --pages 1
[ "$(cat "$work/octal-print.err")" = \
  "tavik-host print: the job was not printed: 010.001.002.003 is read as the address 8.1.2.3: give the address in that form" ] ||
  fail "the job on 010.001.002.003: $(cat "$work/octal-print.err")"
check_loopback_only octal-print
unset TRACED_ROOT

# A device on the loopback is still asked, and answers.
demo_snmpd_start "$root/scripts/demodata/device.snmp" 1.3.6.1.4.1.57319.1.2
for attempt in 1 2 3; do
  traced device device "127.0.0.1:$DEMO_SNMPD_PORT" jobs --format lines
  grep -qxF 'job 2 5 bob Slides.odp' "$work/device.out" && break
done
grep -qxF 'job 2 5 bob Slides.odp' "$work/device.out" || fail "the loopback device's jobs: $(cat "$work/device.out" "$work/device.err")"
[ -n "$(addresses "$work/device.trace")" ] || fail "the loopback device was not asked"
check_loopback_only device

# The browser the job monitor's page tests render in (tests/e2e/chromium.sh)
# sends nothing either: left alone, it connects a socket to a public name
# server's IPv6 address to learn whether it is online.
printf '<!DOCTYPE html>\n<title>Device Status</title>\n<p>The device is ready.</p>\n' >"$work/page.html"
strace -f -qq -e signal=none -e trace=connect,sendto,sendmsg,sendmmsg -o "$work/chromium.trace" \
  bash -c 'source "$1/tests/e2e/chromium.sh" && chrome --dump-dom "file://$2"' chromium "$root" "$work/page.html" \
  >"$work/chromium.out" 2>"$work/chromium.err" || fail "chromium did not render the page: $(tail -3 "$work/chromium.err")"
grep -q 'The device is ready.' "$work/chromium.out" || fail "chromium rendered no page text: $(head -c 300 "$work/chromium.out")"
check_loopback_only chromium
exit 0
