#!/usr/bin/env bash
# Kills the real utility at the n-th write, fsync or unlink of a data disk
# initialisation (strace fault injection) and checks that the disk, once
# opened again, is whole: all old or all new, never a mix.
set -u
pwsetup=$1
digest=$2
source "$(dirname "$0")/terminal_test_support.sh"
terminal_test kill

old_disk() { # folder: a used disk whose every file differs from a fresh one
  mkdir -p "$1/A" "$1/B"
  for f in year:4 pwdata1:252 pwdata2:2400 pwdata3:66528 pwdata4:15360; do
    head -c "${f#*:}" /dev/zero | tr '\0' 'x' > "$1/B/${f%%:*}"
  done
}

# The states to expect.
old_disk "$work/old"
old_state=$("$digest" "$work/old/B")
run() { # folder strace-arguments...
  local folder=$1; shift
  tmux_ kill-session -t setup 2>/dev/null
  tmux_ new-session -d -s setup -x 80 -y 25 \
    "strace -f -o /dev/null $* $pwsetup --drives $folder; clear; echo PROGRAM-ENDED; sleep 30"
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
run "$work/new" || fail=1
stop
new_state=$("$digest" "$work/new/B")
[ "$old_state" != "$new_state" ] || { echo "FAIL the initialisation changed nothing"; fail=1; }

# One initialisation makes 7 writes (the history's first), 5 truncations,
# 14 fsyncs and 1 unlink.
for spec in pwrite64:7 ftruncate:5 fsync:14 unlink:1; do
  call=${spec%%:*}
  for n in $(seq 1 "${spec#*:}"); do
    dir="$work/$call$n"
    old_disk "$dir"
    run "$dir" -e trace=$call -e inject=$call:signal=KILL:when=$n >/dev/null
    stop
    state=$("$digest" "$dir/B")
    if [ "$state" = "$old_state" ]; then verdict=old
    elif [ "$state" = "$new_state" ]; then verdict=new
    else verdict=TORN; fail=1; echo "$state"; fi
    echo "kill at $call #$n: $verdict"
  done
done
[ $fail -eq 0 ] && echo "kill during save: all passed"
exit $fail
