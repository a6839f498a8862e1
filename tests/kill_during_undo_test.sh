#!/usr/bin/env bash
# Kills the real pwtool at each write, fsync, truncation and unlink of an
# undo (strace fault injection) and checks that the disk, once opened again,
# is whole, and that its history still takes it the other way: a redo after
# an undo that landed, an undo after one that did not. The calls are
# counted from a clean run.
set -u
pwtool=$1
digest=$2
source "$(dirname "$0")/terminal_test_support.sh"
need_programs strace
work=$(mktemp -d "${TMPDIR:-/tmp}/pwundokill.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail=0
# A sanitizer's leak check cannot run under strace.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# A disk with budgets, then a copy of March's budget into April and May.
mkdir -p "$work/sample" "$work/changed"
"$pwtool" demo "$work/sample" >/dev/null
"$pwtool" new-year "$work/sample" "$work/changed" --year 1988 --copy-budgets >/dev/null
before=$("$digest" "$work/changed")
"$pwtool" copy-budget "$work/changed" --from 3 --to 4-5 >/dev/null
after=$("$digest" "$work/changed")
[ "$before" != "$after" ] || { echo "FAIL the copy changed nothing"; exit 1; }

rm -rf "$work/clean"; cp -a "$work/changed" "$work/clean"
strace -f -o "$work/clean.log" "$pwtool" undo "$work/clean" >/dev/null || { echo "FAIL the clean undo"; exit 1; }
[ "$("$digest" "$work/clean")" = "$before" ] || { echo "FAIL the clean undo did not put the disk back"; exit 1; }

calls_in() { grep -cE "^[0-9]+ +$2\(" "$1"; }
cases=0
for call in pwrite64 fsync ftruncate unlink unlinkat rename renameat renameat2; do
  total=$(calls_in "$work/clean.log" "$call")
  for n in $(seq 1 "$total"); do
    dir="$work/$call$n"
    cp -a "$work/changed" "$dir"
    (strace -f -o /dev/null -e trace="$call" -e inject="$call":signal=KILL:when="$n" \
      "$pwtool" undo "$dir" >/dev/null 2>&1; true) 2>/dev/null
    state=$("$digest" "$dir")  # completes or drops what the kill left
    if [ "$state" = "$before" ]; then
      v=undone
      "$pwtool" redo "$dir" >/dev/null 2>&1 && [ "$("$digest" "$dir")" = "$after" ] ||
        { echo "FAIL no redo after the kill at $call #$n"; fail=1; }
    elif [ "$state" = "$after" ]; then
      v=as-before
      "$pwtool" undo "$dir" >/dev/null 2>&1 && [ "$("$digest" "$dir")" = "$before" ] ||
        { echo "FAIL no undo after the kill at $call #$n"; fail=1; }
    else
      v=TORN; fail=1; echo "$state"
    fi
    echo "kill in an undo at $call #$n: $v"
    cases=$(( cases + 1 ))
  done
done
[ $cases -gt 4 ] || { echo "FAIL only $cases undo calls seen"; fail=1; }
[ $fail -eq 0 ] && echo "kill during undo: all passed"
exit $fail
