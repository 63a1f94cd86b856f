#!/usr/bin/env bash
# End-to-end: the job header the rendering plug-in puts in front of a job of
# the halcyon family (the default product of tavik-host print): the
# universal exit, the job name and the switch to PostScript as PJL a lexer
# reads, the begin and end markers around what the generators add, the end
# of the job after the core driver's last line; Ghostscript still reads the
# three pages. A job name that tries to end its PJL line reaches the header
# without its line ends, escapes and quotes. Every fixture product's job
# starts either as PostScript or with a PJL header whose every command ends
# at its own line feed, followed by PostScript.
set -euo pipefail
host="$1"
lexer="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "jobheader.sh: $*" >&2; exit 1; }
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs it)"
cd "$TAVIK_ROOT"

"$host" print --pages 3 -o job.prn >summary.txt
tokens="$("$lexer" job.prn)" || fail "the PJL lexer refused the header"
expected='UEL
PJL JOB NAME = "tavik-host print"
PJL ENTER LANGUAGE = POSTSCRIPT
PS %!PS
PS %%TVKbegin'
# Between the markers only the generator's OID comment lines.
[ "$(head -5 <<<"$tokens")" = "$expected" ] || fail "header tokens: $tokens"
[ "$(tail -1 <<<"$tokens")" = 'PS %%TVKend' ] || fail "header tokens: $tokens"
if sed '1,5d;$d' <<<"$tokens" | grep -qv '^PS %%OID_ATT_'; then fail "header tokens: $tokens"; fi
# The end marker stands just before the core driver's header.
python3 - job.prn <<'PY' || fail "the stream's frame is not the header's"
import sys
data = open(sys.argv[1], "rb").read()
assert data.startswith(b'\x1b%-12345X@PJL JOB NAME = "tavik-host print"\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n%%TVKbegin\n'), data[:120]
assert b"%%TVKend\n%!PS-Adobe-3.0" in data
assert data.endswith(b"%%EOF\r\n\x1b%-12345X@PJL EOJ\n\x1b%-12345X"), data[-60:]
assert data.count(b"@PJL EOJ") == 1
PY
pages="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox job.prn 2>&1 | grep -c '^%%BoundingBox:')"
[ "$pages" = 3 ] || fail "bbox counts $pages pages"

# A document whose title tries to end the job name's PJL value and line,
# start an escape sequence and add a PJL command: the name arrives without
# its quote, escape and line end, inside the one quoted value.
printf '%%!PS-Adobe-3.0\n%%%%Title: ev"il\033%%-12345X@PJL SET HOLD=OFF\r\n%%%%Page: 1 1\n(x) show showpage\n' >hostile.ps
"$host" print --document hostile.ps -o hostile.prn >/dev/null
tokens="$("$lexer" hostile.prn)" || fail "the PJL lexer refused the header of a hostile title"
[ "$(sed -n 2p <<<"$tokens")" = 'PJL JOB NAME = "evil%-12345X@PJL SET HOLD=OFF"' ] ||
  fail "the hostile title's name line: $tokens"
[ "$(grep -c '^PJL ' <<<"$tokens")" = 2 ] || fail "a title made PJL commands of its own: $tokens"
[ "$(grep -c '^UEL$' <<<"$tokens")" = 1 ] || fail "a title made an escape sequence: $tokens"

# Each fixture product's job: "pjl" for a PJL header (the lexer reads it,
# every command on its own line, then the PostScript from its "%!" on),
# "ps" for a stream that is PostScript from its first byte.
for case in halcyon:pjl obelisk:pjl ludgate:pjl basalt:pjl halcyon-jobattr:pjl halcyon-secure:pjl \
  halcyon-fax:pjl tkpt:pjl tamarack:ps quilln:ps universal:ps; do
  product="${case%%:*}"
  TAVIK_NETWORK_INTERFACES="lo=127.0.0.1" TAVIK_PRODUCT="$product" "$host" print -o "$product.prn" >/dev/null ||
    fail "$product: the job failed"
  if [ "${case#*:}" = ps ]; then
    [ "$(head -c 14 "$product.prn")" = '%!PS-Adobe-3.0' ] || fail "$product: not PostScript from its start"
    continue
  fi
  tokens="$("$lexer" "$product.prn")" || fail "$product: the PJL lexer refused the header"
  [ "$(head -1 <<<"$tokens")" = UEL ] && [ "$(sed -n 2p <<<"$tokens" | cut -c1-4)" = 'PJL ' ] ||
    fail "$product: the header does not start with the universal exit and PJL: $tokens"
  postscript="$(grep -v -e '^UEL$' -e '^PJL ' <<<"$tokens" | head -1 || true)"
  if [ -n "$postscript" ]; then
    [ "${postscript:0:5}" = 'PS %!' ] || fail "$product: the PostScript does not start with %!: $tokens"
    if sed -n "/^PS /,\$p" <<<"$tokens" | grep -q -e '^UEL$' -e '^PJL '; then
      fail "$product: PJL inside the PostScript: $tokens"
    fi
  fi
done
exit 0
