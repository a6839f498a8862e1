#!/usr/bin/env bash
# A dry run of each statement form, traced: the statement is read in one
# call, and nothing is written, created or removed anywhere.
# Usage: statement_dry_run_test.sh PWTOOL FIXTURES
set -u
pwtool=$1 fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
ok() { echo "ok: $1"; }
bad() { echo "FAILED: $1"; fail=1; }

if ! command -v strace >/dev/null; then
  echo "strace is missing: this test needs it (scripts/install-packages test)"
  exit 1
fi
# A sanitizer's leak check cannot run under strace.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
for f in checking-2026.ofx card-2026.qfx checking-2026.qif giro-camt053.001.08.xml; do
  statement="$fixtures/$f"
  strace -f -o "$work/trace" -e trace=%file,%desc,memfd_create \
    "$pwtool" checkbook "$statement" --rules "$fixtures/bank-rules.toml" --dry-run --year 2026 \
    >"$work/out" 2>"$work/err" || { bad "$f: the dry run: $(cat "$work/err")"; continue; }
  # Opens for writing, and the calls that make, change or remove a file.
  writes=$(grep -E '^[0-9]+ +(open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT)|(creat|mkdir|mkdirat|unlink|unlinkat|rename|renameat2?|link|linkat|symlink|symlinkat|truncate|ftruncate|memfd_create)\()' \
    "$work/trace" | grep -v -E '^[0-9]+ +openat\(AT_FDCWD, "/dev/null"')
  [ -z "$writes" ] && ok "$f: nothing written" || bad "$f: the dry run writes: $writes"
  size=$(stat -c %s "$statement")
  # The reads of the statement's descriptor, from its open to its close.
  calls=$(awk -v path="\"$statement\"" '
    index($0, path) && /openat\(/ { fd = $NF; open = 1; next }
    open && $0 ~ "close\\(" fd "\\)" { open = 0 }
    open && $0 ~ "read\\(" fd "," { print $NF }' "$work/trace")
  reads=$(echo "$calls" | grep -c .)
  whole=$(echo "$calls" | grep -c -x "$size")
  opens=$(grep -F "\"$statement\"" "$work/trace" | grep -c -E 'open(at)?\(')
  [ "$opens" = 1 ] && [ "$reads" = 1 ] && [ "$whole" = 1 ] && ok "$f: read in one call" \
    || bad "$f: opened $opens times, $reads reads ($whole of the whole file)"
done
exit $fail
