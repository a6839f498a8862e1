#!/usr/bin/env bash
# pwtool's standard output as a shell sees it: a full disk or an I/O error
# is one line and status 2 for every command that prints; a closed pipe
# ends the tool quietly.
set -u
pwtool=$1
examples=$2
work=$(mktemp -d /tmp/pwoutput.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail=0
ok() { echo "ok   $1"; }
bad() { echo "FAIL $1"; fail=1; }

mkdir "$work/disk" "$work/next" "$work/demo"
"$pwtool" demo "$work/disk" >/dev/null || { echo "FAIL no demo disk"; exit 1; }
"$pwtool" checkbook "$examples/giro-2026.csv" --rules "$examples/giro-rules.toml" --out "$work/disk" >/dev/null
cp -r "$work/disk" "$work/damaged"
truncate -s 100 "$work/damaged/pwdata4"  # so that check has findings to print
mkdir "$work/year" && "$pwtool" new-year "$work/disk" "$work/year" --year 2027 >/dev/null  # not a sample disk
commands=(
  "export $work/disk --report all"
  "export $work/disk --report monthly --months 1-12 --format csv"
  "export $work/disk --report year --item 5 --format json"
  "export $work/disk --report all --format xlsx"
  "check $work/damaged"
  "checkbook --show $work/disk"
  "checkbook $examples/giro-2026.csv --rules $examples/giro-rules.toml --dry-run"
  "demo $work/demo"
  "new-year $work/disk $work/next --year 2027"
  "--help"
  "--version"
  "copy-budget $work/year --from 1 --to 2-12 --dry-run"
  "copy-budget $work/year --from 1 --to 2-12"
  "checkbook $examples/giro-2026.csv --rules $examples/giro-rules.toml --out $work/next"
)
for c in "${commands[@]}"; do
  rm -rf "$work/demo" "$work/next"; mkdir "$work/demo" "$work/next"
  # shellcheck disable=SC2086
  "$pwtool" $c >/dev/full 2>"$work/err"; status=$?
  if [ $status = 2 ] && [ "$(cat "$work/err")" = "pwtool: cannot write the output: No space left on device" ]; then
    ok "$c > /dev/full"
  else
    bad "$c > /dev/full: status $status, said: $(cat "$work/err")"
  fi
done

# An I/O error at the output's first write (a sanitizer may write before it;
# its leak check cannot run under strace).
if command -v strace >/dev/null; then
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
  strace -f -o "$work/trace" -e trace=write "$pwtool" export "$work/disk" --report all >/dev/null 2>&1 \
    || bad "the export itself"
  first=$(grep -E '^[0-9]+ +write\(' "$work/trace" | grep -n -m1 -E 'write\(1,' | cut -d: -f1)
  strace -f -o /dev/null -e trace=write -e inject=write:error=EIO:when="${first:-1}" \
    "$pwtool" export "$work/disk" --report all >"$work/out" 2>"$work/err"; status=$?
  [ $status = 2 ] && [ "$(cat "$work/err")" = "pwtool: cannot write the output: Input/output error" ] \
    && ok "an I/O error on the output" || bad "an I/O error on the output: status $status, $(cat "$work/err")"
elif [ "${CI:-}" = true ]; then
  bad "an I/O error on the output: strace is missing (scripts/install-packages test)"
else
  echo "skipped: strace is missing (an I/O error on the output)"
fi

# A reader that stops early: no message, the tool ends by the pipe's signal.
set -o pipefail
"$pwtool" export "$work/disk" --report all --format csv 2>"$work/err" | head -1 >/dev/null; status=$?
[ ! -s "$work/err" ] && [ $status = 141 ] && ok "| head ends quietly" || bad "| head: status $status, $(cat "$work/err")"
# Whatever the shell left for SIGPIPE, a closed pipe says nothing.
(trap '' PIPE; "$pwtool" export "$work/disk" --report all 2>"$work/err" | head -1 >/dev/null)
[ ! -s "$work/err" ] && ok "| head with SIGPIPE ignored ends quietly" || bad "SIGPIPE ignored: $(cat "$work/err")"

# A file size limit is a full disk, not a kill: one line, status 2, and the
# disk, the output's folder and the demo's folder as they were.
mkdir "$work/big" "$work/files"
(ulimit -f 10; "$pwtool" demo "$work/big" >/dev/null 2>"$work/err"); status=$?
[ $status = 2 ] && [ -z "$(ls -A "$work/big")" ] && [ "$(cat "$work/err")" = "pwtool: $work/big: pwjrnl: Disk Full (error 61); nothing was written" ] \
  && ok "demo under ulimit -f" || bad "demo under ulimit -f: status $status, left: $(ls -A "$work/big"), said: $(cat "$work/err")"
(ulimit -f 1; "$pwtool" export "$work/disk" --report all >"$work/out" 2>"$work/err"); status=$?
[ $status = 2 ] && [ "$(cat "$work/err")" = "pwtool: cannot write the output: File too large" ] \
  && ok "export > file under ulimit -f" || bad "export > file under ulimit -f: status $status, said: $(cat "$work/err")"
(ulimit -f 1; "$pwtool" export "$work/disk" --report all --output "$work/files/all.txt" 2>"$work/err"); status=$?
[ $status = 2 ] && [ -z "$(ls -A "$work/files")" ] && grep -q "File too large" "$work/err" \
  && ok "export --output under ulimit -f" \
  || bad "export --output under ulimit -f: status $status, left: $(ls -A "$work/files"), said: $(cat "$work/err")"
# Killed while its file is written (at the fsync of the temporary file): the
# next --output to that place removes what the killed run left.
mkdir "$work/kill"
if command -v strace >/dev/null; then
  (strace -f -o /dev/null -e inject=fsync:signal=KILL \
    "$pwtool" export "$work/disk" --report all --output "$work/kill/all.txt") 2>/dev/null
  left=$(ls -A "$work/kill")
  "$pwtool" export "$work/disk" --report all --output "$work/kill/all.txt"; status=$?
  [ -n "$left" ] && [ $status = 0 ] && [ "$(ls -A "$work/kill")" = all.txt ] \
    && [ "$(cat "$work/kill/all.txt")" = "$("$pwtool" export "$work/disk" --report all)" ] \
    && ok "a killed --output, then a clean one: $left gone" \
    || bad "a killed --output left '$left', then status $status and: $(ls -A "$work/kill")"
else
  bad "strace is missing (scripts/install-packages test)"
fi
[ $fail -eq 0 ] && echo "pwtool output: all passed"
exit $fail
