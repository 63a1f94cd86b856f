#!/usr/bin/env bash
# End-to-end: commands started together on a fresh state folder. The first
# to come installs the printer and its first defaults under the printer's
# installation lock while the others wait for it, so five first jobs started
# at once all print, and each prints the stream that jobs run one after
# another print (but for its creation date); repeated on fresh folders.
# Jobs of another product started at once on a printer a job of the
# default product installed: one installs it anew, all print colour.
# The other commands that install the printer (sheets, settings) started
# beside jobs do the same, and commands that only keep data of their own
# under the printer's name leave the first job as it is.
set -euo pipefail
host="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "concurrentinstall.sh: $*" >&2; exit 1; }
cd "$work"

# stream FILE: the job's bytes but for its creation date.
stream() { grep -av '^%%CreationDate' "$1"; }

# One job after another: the first installs the printer, the second finds
# it installed; both print the same stream.
export TAVIK_ROOT="$work/serial"
"$host" print --pages 1 -o first.prn >/dev/null || fail "the first job one after another failed"
"$host" print --pages 1 -o second.prn >/dev/null || fail "the second job one after another failed"
stream second.prn >expected.ps
stream first.prn | cmp -s - expected.ps || fail "jobs one after another print different streams"

# together NAME COMMAND...: each command (a line of words) started at once
# on the fresh state folder NAME, each output in NAME.N.out and NAME.N.err;
# fails unless every one succeeds.
together() {
  local name="$1"
  shift
  export TAVIK_ROOT="$work/$name"
  local pids=() i=0
  for command in "$@"; do
    i=$((i + 1))
    read -r -a arguments <<<"${command//OUT/$work/$name.$i.prn}"
    "$host" "${arguments[@]}" >"$name.$i.out" 2>"$name.$i.err" &
    pids+=("$!")
  done
  # Every one has ended before any failure is told.
  local failed=()
  i=0
  for pid in "${pids[@]}"; do
    i=$((i + 1))
    wait "$pid" || failed+=("command $i (${!i}): $(cat "$name.$i.err")")
  done
  [ "${#failed[@]}" = 0 ] || fail "$name: ${failed[*]}"
}

job="print --pages 1 -o OUT"
for round in 1 2 3; do
  together "jobs$round" "$job" "$job" "$job" "$job" "$job"
  for i in 1 2 3 4 5; do
    stream "jobs$round.$i.prn" | cmp -s - expected.ps ||
      fail "round $round: job $i printed another stream than jobs one after another ($(wc -c <"jobs$round.$i.prn") bytes)"
  done
done
together mixed "$job" sheets "settings list" "$job" sheets
for i in 1 4; do
  stream "mixed.$i.prn" | cmp -s - expected.ps || fail "the job $i beside sheets and settings printed another stream"
done
# A printer installed for another product is installed anew once: five
# jobs of obelisk started at once on a state folder where a job of the
# default product installed the printer all print what a first obelisk job
# prints, and one of them says it installed the printer anew.
export TAVIK_ROOT="$work/fresh-obelisk"
TAVIK_PRODUCT=obelisk "$host" print --pages 1 -o obelisk.prn >/dev/null || fail "the first obelisk job failed"
stream obelisk.prn >obelisk.ps
for round in 1 2; do
  export TAVIK_ROOT="$work/switch$round"
  "$host" print --pages 1 -o "switch$round.prn" >/dev/null || fail "round $round: the job of the default product failed"
  export TAVIK_PRODUCT=obelisk
  together "switch$round" "$job" "$job" "$job" "$job" "$job"
  unset TAVIK_PRODUCT
  said=0
  for i in 1 2 3 4 5; do
    stream "switch$round.$i.prn" | cmp -s - obelisk.ps ||
      fail "round $round: obelisk job $i printed another stream than a first obelisk job"
    if grep -q 'installed anew for Obelisk 9300' "switch$round.$i.err"; then said=$((said + 1)); fi
  done
  [ "$said" = 1 ] || fail "round $round: $said jobs said they installed the printer anew: $(cat "switch$round".*.err)"
done
# Commands that keep data of their own printer under the print printer's
# name without adding it to the print system, run before the first job:
# the job still installs the printer and prints the same stream.
for first in "devmode" "watermark --list" "halftone" "ticket"; do
  export TAVIK_ROOT="$work/before-${first%% *}"
  read -r -a arguments <<<"$first"
  "$host" "${arguments[@]}" >/dev/null 2>&1 || fail "$first on a fresh state folder failed"
  "$host" print --pages 1 -o after.prn >/dev/null 2>after.err || fail "the job after $first: $(cat after.err)"
  stream after.prn | cmp -s - expected.ps || fail "the job after $first printed another stream ($(wc -c <after.prn) bytes)"
done
echo "concurrentinstall.sh: ok"
