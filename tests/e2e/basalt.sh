#!/usr/bin/env bash
# End-to-end: a job of the basalt fixture product. Everything ahead of the
# PostScript is PJL a lexer reads: the universal exit, the printer job
# mode, the user name, the host's address in hexadecimal, the banner and
# the switch to PostScript. Under the device prelude the job asks for no
# staples, no punches and no toner saving; Ghostscript renders both pages.
set -euo pipefail
host="$1"
prelude="$2"
lexer="$3"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "basalt.sh: $*" >&2; exit 1; }
for tool in gs python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"
# The host's one interface beside the loopback.
export TAVIK_NETWORK_INTERFACES="lo=127.0.0.1,eth0=192.168.1.20"

TAVIK_PRODUCT=tkdv-basalt "$host" print --pages 2 tkdv-media-size-option=iso-a4 -o job.prn >summary.txt ||
  fail "the job failed"
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt)"

# Every line before the PostScript is PJL (or the universal exit).
python3 - job.prn <<'PY' || fail "the lines before %!PS are not all PJL"
import sys
data = open(sys.argv[1], "rb").read()
head = data[:data.index(b"%!PS")]
uel = b"\x1b%-12345X"
assert head.startswith(uel), head[:40]
for line in head[len(uel):].split(b"\n")[:-1]:
    assert line.startswith(b"@PJL "), line
assert head.endswith(b"@PJL ENTER LANGUAGE=POSTSCRIPT\n"), head[-60:]
assert data.endswith(uel + b"@PJL EOJ\n"), data[-40:]
PY
tokens="$("$lexer" job.prn)" || fail "the PJL lexer refused the header"
[ "$(head -1 <<<"$tokens")" = UEL ] || fail "the header does not start with the universal exit: $tokens"
[ "$(sed -n 2p <<<"$tokens")" = 'PJL JOB MODE=PRINTER' ] || fail "no printer job mode: $tokens"
grep -Eqx 'PJL SET JOBATTR="@LUNA=[^"]+"' <<<"$tokens" || fail "no user name: $tokens"
grep -qx 'PJL SET JOBATTR="@HOAD=IC0A80114"' <<<"$tokens" || fail "no host address: $tokens"
grep -qx 'PJL SET JOBATTR="@BANR=OFF"' <<<"$tokens" || fail "no banner line: $tokens"
[ "$(tail -1 <<<"$tokens")" = 'PJL ENTER LANGUAGE=POSTSCRIPT' ] || fail "the header does not end in PostScript: $tokens"
if grep -qv -e '^UEL$' -e '^PJL ' <<<"$tokens"; then fail "a line of the header is not PJL: $tokens"; fi

# The device takes the requests: no staple, no punch, no toner saving.
log="$(gs_run -sDEVICE=nullpage "$prelude" job.prn)" || fail "gs refused the job under the prelude: $log"
for line in 'TVKLOG setpagedevice Staple 0' 'TVKLOG setpagedevice Punch 0' \
  'TVKLOG setpagedevice PostRenderingEnhanceDetails.TonerSaver 0'; do
  grep -qx "$line" <<<"$log" || fail "the prelude did not see \"$line\": $log"
done
[ "$(grep -c '^TVKLOG page [12] 595 842$' <<<"$log")" = 2 ] || fail "pages: $(grep '^TVKLOG page' <<<"$log")"

# A plain interpreter renders both pages.
texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- job.prn)" || fail "plain gs refused the job"
for i in 1 2; do
  grep -q "Page $i of 2" <<<"$texts" || fail "page $i's text is missing: $texts"
done
pages="$(gs_run -sDEVICE=bbox job.prn 2>&1 | grep -c '^%%BoundingBox:')"
[ "$pages" = 2 ] || fail "bbox counts $pages pages"
echo "basalt.sh: ok"
