#!/usr/bin/env bash
# End-to-end: tavik-host takes the prompts' answers only from a file of the
# user that no one else may read or write, and refuses any other before it
# runs a command.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
answers="$TAVIK_ROOT/answers"
printf '# the passcode, then the accounting ids\n1234\njdoe\t\tsecret\ncancel\nyes\n' >"$answers"
chmod 600 "$answers"
TAVIK_PROMPT_ANSWERS="$answers" "$host" demo >/dev/null || { echo "promptanswers.sh: an owner-only file was refused" >&2; exit 1; }

for mode in 644 640 604 660; do
  chmod "$mode" "$answers"
  if error="$(TAVIK_PROMPT_ANSWERS="$answers" "$host" demo 2>&1 >/dev/null)"; then
    echo "promptanswers.sh: a file of mode $mode was taken" >&2; exit 1
  fi
  grep -qF 'TAVIK_PROMPT_ANSWERS' <<<"$error" || { echo "promptanswers.sh: no reason for mode $mode: $error" >&2; exit 1; }
  # The file's answers (a passcode among them) are never echoed.
  if grep -qF 1234 <<<"$error"; then echo "promptanswers.sh: the refusal showed an answer" >&2; exit 1; fi
done
chmod 600 "$answers"
ln -s "$answers" "$TAVIK_ROOT/link"
if TAVIK_PROMPT_ANSWERS="$TAVIK_ROOT/link" "$host" demo >/dev/null 2>&1; then
  echo "promptanswers.sh: a link was followed" >&2; exit 1
fi
printf '12\00134\n' >"$TAVIK_ROOT/control"
chmod 600 "$TAVIK_ROOT/control"
if TAVIK_PROMPT_ANSWERS="$TAVIK_ROOT/control" "$host" demo >/dev/null 2>&1; then
  echo "promptanswers.sh: a line with a control character was taken" >&2; exit 1
fi
exit 0
