#!/usr/bin/env bash
# pwtool export in a loop while the real main program, at its menu in a
# terminal (tmux, 80 x 25), saves a month that strace slows down: every
# export shows the whole old or the whole new month, and the exports that
# met the save in progress waited for it; the other readers work beside the
# program, and a writer is refused.
set -u
pwmain=$1
pwtool=$2
fresh_disk=$3
examples=$4
sdata=$(dirname "$pwmain")/sdata
source "$(dirname "$0")/terminal_test_support.sh"
terminal_test reading
need_programs strace
loop_pid=""
on_exit() { [ -z "$loop_pid" ] || kill "$loop_pid" 2>/dev/null; }
command -v strace >/dev/null || { echo "FAIL strace is missing (scripts/install-packages test)"; exit 1; }

see() { # text seconds
  wait_for main "$1" "$2" && return 0
  echo "waited in vain for: $1"
  screen main
  return 1
}
export_b() { "$pwtool" --drives "$work" export B --report all --format csv; }

mkdir -p "$work/A" "$work/B"
cp "$sdata" "$work/A/sdata"
"$fresh_disk" "$work/B" 2026
# Checkbook files beside, for --show to read while the program runs.
"$pwtool" checkbook "$examples/giro-2026.csv" --rules "$examples/giro-rules.toml" --out "$work/B" >/dev/null \
  || { echo "FAIL the checkbook files of the examples"; exit 1; }
old=$(export_b) || { echo "FAIL the export of the fresh disk"; exit 1; }

# Each write and fsync of the save 50 ms late: the save takes about half a
# second, within the second a reader waits.
tmux_ new-session -d -s main -x 80 -y 25 \
  "strace -f -o /dev/null -e trace=pwrite64,fsync -e inject=pwrite64,fsync:delay_enter=50000 \
   $pwmain A B --drives $work; echo PROGRAM-ENDED; sleep 30"
see "Press a key when ready" 10 || exit 1
keys main Space; see "What would you like to do" 10 || exit 1
keys main 1; see "Enter The Month" 5 || exit 1
keys main 3 Enter; see "what you want" 5 || exit 1
keys main y; see "Budget Detail" 5 || exit 1
keys main Down F9; see " 1 Rent  1" 5 || exit 1
keys main 7 Enter; see " 1 Rent  1                 7" 5 || exit 1
keys main Escape; see "Total Expense          7" 5 || exit 1
keys main p Enter

# The exports, from now until the save is over and a little after.
(
  i=0
  while [ ! -e "$work/stop" ]; do
    i=$((i + 1))
    start=$(date +%s%N)
    export_b >"$work/out.$i" 2>"$work/err.$i"
    echo "$? $(( ($(date +%s%N) - start) / 1000000 ))" >"$work/status.$i"
  done
) &
loop_pid=$!
sleep 0.2
keys main Escape
see "MAIN MENU" 10 || fail=1
sleep 0.3
touch "$work/stop"
wait "$loop_pid"
loop_pid=""
new=$(export_b)
[ "$old" != "$new" ] || { echo "FAIL the save changed nothing"; fail=1; }

olds=0 news=0 waited=0 total=0
for s in "$work"/status.*; do
  i=${s##*.}
  read -r status ms <"$s"
  total=$((total + 1))
  if [ "$status" = 0 ] && [ "$(cat "$work/out.$i")" = "$old" ]; then
    olds=$((olds + 1))
  elif [ "$status" = 0 ] && [ "$(cat "$work/out.$i")" = "$new" ]; then
    news=$((news + 1))
    [ "$ms" -ge 150 ] && waited=$((waited + 1))
  else
    echo "FAIL export $i (status $status, $ms ms) is neither the old nor the new disk: $(cat "$work/err.$i")"
    fail=1
  fi
done
echo "exports: $total, old $olds, new $news, of which $waited waited for the save"
[ "$olds" -gt 0 ] && [ "$news" -gt 0 ] || { echo "FAIL the exports did not span the save"; fail=1; }
[ "$waited" -gt 0 ] || { echo "FAIL no export met the save in progress"; fail=1; }
# The other readers work beside the program too; a writer is refused at once.
"$pwtool" --drives "$work" checkbook "$examples/giro-2026.csv" --rules "$examples/giro-rules.toml" --out B \
  --append --dry-run >"$work/dry" 2>&1 && grep -q "dry run: nothing written" "$work/dry" \
  && echo "ok   checkbook --append --dry-run beside pwmain" || { echo "FAIL --dry-run: $(cat "$work/dry")"; fail=1; }
for reader in "check B" "checkbook --show B"; do
  # shellcheck disable=SC2086
  "$pwtool" --drives "$work" $reader >"$work/said" 2>&1 && echo "ok   $reader beside pwmain" \
    || { echo "FAIL $reader: $(cat "$work/said")"; fail=1; }
done
"$pwtool" --drives "$work" check --repair B >"$work/said" 2>&1
[ $? = 2 ] && grep -q "is in use by process [0-9]* (pwmain)" "$work/said" && echo "ok   check --repair is refused" \
  || { echo "FAIL check --repair beside pwmain: $(cat "$work/said")"; fail=1; }

[ $fail -eq 0 ] && echo "reading while saving: all passed"
exit $fail
