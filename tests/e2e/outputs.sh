#!/usr/bin/env bash
# End-to-end: what tavik-host's commands make goes out whole, or the command
# fails. A standard output that takes no bytes (/dev/full) fails every
# command that prints, with one line naming standard output and the system's
# reason and status 1; a job's summary is never said of a job nobody has.
# A file named with -o (or --out, --devmode-out, --escape-log) on a full
# file system is not written: the command fails the same way naming the
# file, the file that was there stays as it was, a new one is not made, and
# no partial file is left beside it (the full file system is a small tmpfs
# in a mount namespace of the test's own; where none can be made those
# cases are left out). Every file a command writes as its output is its
# owner's only (0600), as the spool's job files are, whatever the umask: a
# secure-print job and a fax job carry their passcodes.
set -euo pipefail
host="$1"
work="$(mktemp -d)"
TAVIK_ROOT="$work"
export TAVIK_ROOT
trap 'rm -rf "$work"' EXIT
fail() { echo "outputs.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
cd "$TAVIK_ROOT"

# ---- A full standard output ----
# Each command as a person runs it, its output to /dev/full.
commands=(
  "print --pages 2"
  "print --pages 1 -o summary.prn"
  "ticket"
  "devmode"
  "printticket"
  "printticket --capabilities"
  "watermark"
  "watermark --list"
  "sheets"
  "settings list"
  "devcaps copies"
  "halftone"
  "demo -o demo.prn"
  "print --help"
)
for command in "${commands[@]}"; do
  read -r -a arguments <<<"$command"
  status=0
  "$host" "${arguments[@]}" >/dev/full 2>err.txt || status=$?
  [ "$status" = 1 ] || fail "$command to a full standard output: status $status: $(cat err.txt)"
  line="tavik-host ${arguments[0]}: standard output: cannot be written (No space left on device)"
  [ "$(grep -cxF "$line" err.txt)" = 1 ] || fail "$command to a full standard output said: $(cat err.txt)"
  if grep -q '^job [0-9]' err.txt; then fail "$command reported the job printed: $(cat err.txt)"; fi
done
# The same job to a standard output that takes it prints.
"$host" print --pages 2 >job.prn 2>err.txt || fail "the job to standard output failed: $(cat err.txt)"
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' err.txt || fail "the job's summary: $(cat err.txt)"

# ---- Files on a full file system ----
# full COMMAND...: runs the command (its output file in the folder full/)
# in a mount namespace where full/ is a full file system that holds
# kept.prn; prints the command's status, then what full/ holds, then
# kept.prn. The command's output and errors go to full.out and full.err.
full() {
  unshare -rm bash -c '
    folder="$1"
    shift
    mount -t tmpfs -o size=16k tavik-full "$folder" || exit 99
    printf "kept\n" >"$folder/kept.prn"
    cat /dev/zero >"$folder/fill" 2>/dev/null || true
    status=0
    "$@" >"$folder.out" 2>"$folder.err" || status=$?
    echo "$status"
    ls -A "$folder" | tr "\n" " "
    echo
    cat "$folder/kept.prn"' _ "$TAVIK_ROOT/full" "$@"
}
mkdir full
if unshare -rm true 2>/dev/null; then
  # name|command|the file its failure names|the output file: the one that
  # was there, or a new one (FILE stands for the output file's path; the
  # escape log's first kept escape is FILE.1)
  cases=(
    "print|print --pages 2 -o FILE|FILE|kept.prn"
    "print|print --pages 2 -o FILE|FILE|new.prn"
    "print|print --pages 1 tkdv-watermark=1 --escape-log FILE -o escapes.prn|FILE.1|kept.prn"
    "devmode|devmode --out FILE|FILE|kept.prn"
    "printticket|printticket --devmode-out FILE|FILE|kept.prn"
    "watermark|watermark -o FILE|FILE|kept.prn"
    "halftone|halftone -o FILE|FILE|kept.prn"
    "settings|settings --session defaults --out FILE list|FILE|kept.prn"
  )
  for case in "${cases[@]}"; do
    IFS='|' read -r name command named file <<<"$case"
    read -r -a arguments <<<"${command//FILE/$TAVIK_ROOT/full/$file}"
    mapfile -t seen < <(full "$host" "${arguments[@]}")
    [ "${seen[0]}" != 99 ] || fail "no tmpfs could be mounted in the mount namespace"
    [ "${seen[0]}" = 1 ] || fail "$command ($file) on a full file system: status ${seen[0]}: $(cat full.err)"
    line="tavik-host $name: ${named//FILE/$TAVIK_ROOT/full/$file}: cannot be written (No space left on device)"
    [ "$(grep -cxF "$line" full.err)" = 1 ] || fail "$command ($file) on a full file system said: $(cat full.err)"
    [ "${seen[1]}" = "fill kept.prn " ] || fail "$command ($file) left in the full folder: ${seen[1]}"
    [ "${seen[2]}" = kept ] || fail "$command ($file) changed the file that was there: ${seen[2]}"
  done
else
  echo "outputs.sh: no mount namespace can be made here: the full file system's cases are left out" >&2
fi

# ---- Owner-only outputs ----
# A umask that lets the group write neither stops the jobs (their spool
# folder stays the user's own) nor opens their files.
umask 002
export TAVIK_ROOT="$work/state"
printf 'an earlier job\n' >shared.prn
chmod 644 shared.prn
"$host" print -o shared.prn >/dev/null || fail "the job over a world-readable file failed"
# A secure job holds its passcode for the device.
answers="$work/answers"
printf '60381947\n' >"$answers"
chmod 600 "$answers"
TAVIK_PRODUCT=halcyon-secure TAVIK_PROMPT_ANSWERS="$answers" \
  "$host" print --pages 1 tkdv-job-type=secure-print -o secure.prn >/dev/null || fail "the secure job failed"
"$host" devmode --out devmode.bin >/dev/null || fail "devmode --out failed"
"$host" printticket --devmode-out ticket.bin >/dev/null || fail "printticket --devmode-out failed"
"$host" watermark -o watermark.ps >/dev/null || fail "watermark -o failed"
"$host" halftone -o halftone.bin >/dev/null || fail "halftone -o failed"
"$host" settings --session defaults --out settings.bin list >/dev/null || fail "settings --out failed"
# A fax job with its fax passcode, to the one recipient of a phone book, on
# a fax printer of its own (under the usual umask: the fax data file is
# refused in a folder the group may write to).
umask 022
export TAVIK_ROOT="$work/fax" TAVIK_PRODUCT=halcyon-fax
python3 - book.tkb2 <<'PY'
import struct, sys, zlib
def field(text, n):
    data = text.encode('utf-16-le')[:2 * (n - 1)]
    return data + b'\0' * (2 * n - len(data))
body = struct.pack('<HHB3x', 1, 0, 1) + field('Carol Davis', 32) + field('5550100', 47) + b''.join(field('', 60) for _ in range(5))
open(sys.argv[1], 'wb').write(b'TKPB' + struct.pack('<HBBHHII12x', 0x5347, 2, 2, 5, 1, 1, zlib.crc32(body)) + body)
PY
printf '908172\n' >"$answers"
TAVIK_PROMPT_ANSWERS="$answers" "$host" fax --phonebook book.tkb2 --passcode >fax.txt 2>&1 || fail "fax: $(cat fax.txt)"
grep -qx 'fax-passcode tavik-simple-1' fax.txt || fail "the fax passcode was not kept: $(cat fax.txt)"
printf 'ok\n' >"$answers"
TAVIK_PROMPT_ANSWERS="$answers" "$host" print tkdv-job-type=fax --escape-log fax.log -o fax.prn >fax.txt 2>&1 ||
  fail "the fax job failed: $(cat fax.txt)"
"$host" coversheet tkdv-lanfax-coversheet=lanfax-coversheet-on -o cover.ps >/dev/null || fail "coversheet -o failed"
for file in shared.prn secure.prn devmode.bin ticket.bin watermark.ps halftone.bin settings.bin fax.prn fax.log fax.log.1 \
  cover.ps; do
  [ -f "$file" ] || fail "$file was not written"
  [ "$(stat -c %a "$file")" = 600 ] || fail "$file is mode $(stat -c %a "$file"), not its owner's only"
done
echo "outputs.sh: ok"
