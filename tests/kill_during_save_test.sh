#!/usr/bin/env bash
# Kills the real utility at each write, fsync, truncation and unlink of a
# data disk initialisation (strace fault injection) and checks that the disk,
# once opened again, is whole: all old or all new, never a mix. The calls are
# counted from a clean run.
set -u
pwsetup=$1
digest=$2
source "$(dirname "$0")/terminal_test_support.sh"
terminal_test kill
need_programs strace

old_disk() { # folder: a used disk whose every file differs from a fresh one
  mkdir -p "$1/A" "$1/B"
  for f in year:4 pwdata1:252 pwdata2:2400 pwdata3:66528 pwdata4:15360; do
    head -c "${f#*:}" /dev/zero | tr '\0' 'x' > "$1/B/${f%%:*}"
  done
}

# The states to expect.
old_disk "$work/old"
old_state=$("$digest" "$work/old/B")
run() { # folder log strace-arguments...
  local folder=$1 log=$2; shift 2
  tmux_ kill-session -t setup 2>/dev/null
  tmux_ new-session -d -s setup -x 80 -y 25 \
    "strace -f -o $log $* $pwsetup --drives $folder; clear; echo PROGRAM-ENDED; sleep 30"
  wait_or_end setup "TO CONTINUE" 10 || { echo "no title screen"; return 1; }
  keys setup Space; wait_or_end setup "program disk?" 5 || return 0; keys setup a Enter
  wait_or_end setup "data disk?" 5 || return 0; keys setup b Enter
  wait_or_end setup "Changes?" 5 || return 0; keys setup n Enter
  wait_or_end setup "UTILITY MENU" 5 || return 0; keys setup 2 Enter
  wait_or_end setup "Press a key" 5 || return 0; keys setup Space
  wait_or_end setup "initialize your" 5 || return 0; keys setup y Enter
  wait_or_end setup "erase all" 5 || return 0; keys setup y Enter
  wait_or_end setup "ENTER THE YEAR" 5 || return 0; keys setup 2 0 0 1 Enter
  wait_or_end setup "is now ready" 30 || return 0
}
# Ends the session before the disk is looked at; a program still running
# is killed there too, which must leave the disk whole all the same.
stop() { tmux_ kill-session -t setup >/dev/null 2>&1; sleep 0.2; }
mkdir -p "$work/new"
cp -r "$work/old/." "$work/new/"
run "$work/new" "$work/clean.log" -e trace=all || fail=1
stop
new_state=$("$digest" "$work/new/B")
[ "$old_state" != "$new_state" ] || { echo "FAIL the initialisation changed nothing"; fail=1; }

# A kill at each call of the clean run that changes a file or makes it
# durable, counted from its trace, so the test follows the data-disk layer.
# (Plain writes go to the terminal.)
calls_in() { # log syscall: how often it was made (matching the name exactly)
  grep -cE "^[0-9]+ +$2\(" "$1"
}
cases=0
for call in pwrite64 pwritev pwritev2 fsync fdatasync ftruncate unlink unlinkat rename renameat renameat2; do
  for n in $(seq 1 "$(calls_in "$work/clean.log" "$call")"); do
    cases=$(( cases + 1 ))
    dir="$work/$call$n"
    old_disk "$dir"
    run "$dir" /dev/null -e trace=$call -e inject=$call:signal=KILL:when=$n >/dev/null
    stop
    state=$("$digest" "$dir/B")
    if [ "$state" = "$old_state" ]; then verdict=old
    elif [ "$state" = "$new_state" ]; then verdict=new
    else verdict=TORN; fail=1; echo "$state"; fi
    echo "kill at $call #$n: $verdict"
  done
done
[ $cases -gt 0 ] || { echo "FAIL no save calls seen"; fail=1; }
[ $fail -eq 0 ] && echo "kill during save: all passed"
exit $fail
