#!/usr/bin/env bash
# Kills the real main program at each write, fsync, truncation and unlink of
# a month save, then the recovery that a kill after the commit point leaves
# at each of its file calls (strace fault injection), and checks that the
# disk, once opened again, is whole: all old or all new, never a mix. The
# calls are counted from a clean run, so the test follows the data-disk
# layer as it changes.
set -u
pwmain=$1
fresh_disk=$2
digest=$3
sdata=$(dirname "$pwmain")/sdata
source "$(dirname "$0")/terminal_test_support.sh"
terminal_test mainkill
need_programs strace
hidden_or_ended() {
  cursor_flag=$(tmux_ display -p -t main '#{cursor_flag}')
  [ "$cursor_flag" = 0 ] || shows main PROGRAM-ENDED
}
# 0 once the cursor is hidden, as the save hides it; 1 when the program ended first.
wait_cursor_hidden() { wait_until 5 hidden_or_ended && [ "$cursor_flag" = 0 ]; }

new_disk() { # folder: drive A with the screen texts, drive B a fresh disk for 1987
  mkdir -p "$1/A" "$1/B"
  cp "$sdata" "$1/A/sdata"
  "$fresh_disk" "$1/B" 1987
}
start() { # folder log strace-arguments...: up to the main menu; 1 when it never came
  local folder=$1 log=$2; shift 2
  tmux_ kill-session -t main >/dev/null 2>&1
  tmux_ new-session -d -s main -x 80 -y 25 \
    "strace -f -o $log $* $pwmain A B --drives $folder; clear; echo PROGRAM-ENDED; sleep 30"
  wait_or_end main "Press a key when ready" 10 || return 1
  keys main Space
  wait_or_end main "What would you like to do" 10
}
save_march() { # from the menu: 7 on March's rent in the budget, saved by Esc
  keys main 1; wait_or_end main "Enter The Month" 5 || return 0
  keys main 3 Enter; wait_or_end main "what you want" 5 || return 0
  keys main y; wait_or_end main "Budget Detail" 5 || return 0
  keys main Down F9; wait_or_end main " 1 Rent  1" 5 || return 0
  keys main 7 Enter; wait_or_end main " 1 Rent  1                 7" 5 || return 0
  keys main Escape; wait_or_end main "Total Expense          7" 5 || return 0
  keys main p Enter; wait_cursor_hidden || return 0
  keys main Escape; wait_or_end main "MAIN MENU" 10 || return 0
}
# Ends the session before the disk is looked at; a program still running
# is killed there too, which must leave the disk whole all the same.
stop() { tmux_ kill-session -t main >/dev/null 2>&1; sleep 0.2; }
verdict() { # folder expected-states...: the state's name, or TORN
  local state name
  state=$("$digest" "$1/B")
  shift
  for name in "$@"; do
    if [ "$state" = "${!name}" ]; then echo "$name"; return; fi
  done
  echo TORN
  echo "$state" >&2
}
calls_in() { # log syscall: how often it was made (matching the name exactly)
  grep -cE "^[0-9]+ +$2\(" "$1"
}

# The states to expect, and the calls of one clean save.
new_disk "$work/old"
old=$("$digest" "$work/old/B")
new_disk "$work/new"
start "$work/new" "$work/clean.log" -e trace=all || { echo "FAIL the main program did not start"; exit 1; }
save_march
stop
new=$("$digest" "$work/new/B")
[ "$old" != "$new" ] || { echo "FAIL the save changed nothing"; fail=1; }
# Every call of the save that changes a file or makes it durable.
# (Plain writes go to the terminal.)
save_calls=(pwrite64 pwritev pwritev2 fsync fdatasync ftruncate unlink unlinkat rename renameat renameat2)
cases=0
pending=""
for call in "${save_calls[@]}"; do
  total=$(calls_in "$work/clean.log" "$call")
  for n in $(seq 1 "$total"); do
    dir="$work/$call$n"
    new_disk "$dir"
    if start "$dir" /dev/null -e trace="$call" -e inject="$call":signal=KILL:when="$n"; then save_march; fi
    stop
    journal_left=no
    [ -e "$dir/B/pwjrnl" ] && { journal_left=yes; rm -rf "$work/candidate"; cp -r "$dir" "$work/candidate"; }
    v=$(verdict "$dir" old new)
    # A kill after the commit point leaves a whole journal for the next start.
    if [ -z "$pending" ] && [ $journal_left = yes ] && [ "$v" = new ]; then
      pending=$work/pending
      mv "$work/candidate" "$pending"
    fi
    [ "$v" = TORN ] && fail=1
    echo "kill in a month save at $call #$n: $v"
    cases=$(( cases + 1 ))
  done
done
[ $cases -gt 0 ] || { echo "FAIL no save calls seen"; fail=1; }
[ -n "$pending" ] || { echo "FAIL no kill left a journal to recover"; exit 1; }

# Recovery at start-up, killed at each of its calls: the journal was
# committed, so every case must come out whole-new.
mkdir "$work/recovered"
cp -r "$pending/." "$work/recovered/"
start "$work/recovered" "$work/recovery.log" -e trace=all || { echo "FAIL no start after the kill"; fail=1; }
stop
[ "$(verdict "$work/recovered" new)" = new ] || { echo "FAIL recovery did not complete the save"; fail=1; }
# Recovery's calls run from the first touch of the data drive (its lock
# among them) to the fsync of the folder after the journal is gone.
first=$(grep -nF "$work/recovered/B" "$work/recovery.log" | head -1 | cut -d: -f1)
end=$(grep -nE "unlink(at)?\(.*pwjrnl" "$work/recovery.log" | head -1 | cut -d: -f1)
[ -n "$first" ] && [ -n "$end" ] || { echo "FAIL recovery never removed the journal"; exit 1; }
end=$(awk -v from="$end" 'NR > from && /fsync\(/ { print NR; exit }' "$work/recovery.log")
head -n "$(( first - 1 ))" "$work/recovery.log" > "$work/before_recovery.log"
head -n "$end" "$work/recovery.log" > "$work/through_recovery.log"
recovery_calls=(open openat pread64 read pwrite64 fsync fdatasync ftruncate unlink unlinkat flock fstat newfstatat
                lseek close)
for call in "${recovery_calls[@]}"; do
  from=$(( $(calls_in "$work/before_recovery.log" "$call") + 1 ))
  to=$(calls_in "$work/through_recovery.log" "$call")
  for n in $(seq "$from" "$to"); do
    dir="$work/recover_$call$n"
    mkdir "$dir"
    cp -r "$work/pending/." "$dir/"
    start "$dir" /dev/null -e trace="$call" -e inject="$call":signal=KILL:when="$n"
    stop
    v=$(verdict "$dir" new)
    [ "$v" = TORN ] && fail=1
    echo "kill in recovery at $call #$n: $v"
  done
done
[ $fail -eq 0 ] && echo "kill during main save: all passed"
exit $fail
