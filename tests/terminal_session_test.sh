#!/usr/bin/env bash
# Both programs in a real terminal (tmux, 80 x 25) as a newcomer meets them:
# an empty drives folder laid out, keys typed ahead discarded at every flush
# (several keys in one write), the lines on standard error, refused
# terminals, a terminal too small, a terminal that goes away, and the
# terminal given back at every signal that ends a program.
set -u
pwsetup=$1
pwmain=$2
source "$(dirname "$0")/terminal_test_support.sh"
terminal_test session
expect() { # name window text [seconds]
  if wait_for "$2" "$3" "${4:-5}"; then ok "$1"; else bad "$1: no [$3] on"; screen "$2"; fi
}
# A key typed ahead would act within a few frames; half a second later the
# screen must still be the one it would have left.
still() { # name window text
  sleep 0.5
  if shows "$2" "$3"; then ok "$1"; else bad "$1: [$3] is gone"; screen "$2"; fi
}
drives=$work/budgets
mkdir "$drives"  # empty, as after mkdir ~/budgets
tmux_ new-session -d -s s -x 80 -y 25 "bash --norc"
tmux_ set-option -t s remain-on-exit on >/dev/null

# The title discards what was typed while it rose.
keys s "$pwsetup --drives $drives 2>$work/setup.err; echo SETUP-ENDED \$?" Enter x
expect "title" s "TO CONTINUE" 10
still "a key typed during the title does not pass it" s "TO CONTINUE"
[ -L "$drives/A/pwmain" ] && [ -L "$drives/A/sdata" ] && [ -d "$drives/B" ] \
  && ok "empty drives folder laid out" || bad "empty drives folder laid out"
keys s Space; expect "drive dialog" s "program disk?"
keys s a Enter; expect "data drive" s "data disk?"
keys s b Enter; expect "changes" s "Changes?"
keys s n Enter; expect "utility menu" s "UTILITY MENU"
keys s 2 Enter x  # one write
expect "press a key" s "Press a key to continue"
still "a key typed before \"Press a key\" does not answer it" s "Press a key to continue"
keys s Space; expect "initialise" s "initialize your"
keys s y Enter; expect "erase" s "erase all"
keys s y Enter; expect "year" s "ENTER THE YEAR"
keys s 1 9 9 0 Enter; expect "disk ready" s "is now ready" 30
keys s Space; expect "menu again" s "What would you like to do?(1-3)"
keys s 1 Enter; expect "pwmain started" s "Place PENNYWORT data disk in drive B"

keys s -l x1  # one write: x answers the prompt, 1 is typed ahead
expect "main menu" s "What would you like to do?(1-8)"
still "x1 at the data-disk prompt chooses no menu item" s "What would you like to do?(1-8)"
keys s -l 25
expect "month prompt" s "Enter The Month?(1-12)"
keys s Escape
expect "25 at the menu puts nothing in the month field (Esc leaves it)" s "Esc=EXIT PROGRAM"
keys s Escape; expect "exit question" s "exit program?"
keys s y Enter; expect "pwmain ended" s "SETUP-ENDED 0"
[ ! -s "$work/setup.err" ] && ok "a normal end says nothing" || { bad "a normal end says nothing"; cat "$work/setup.err"; }

# A missing file: the error screen stays until a key typed after it, and
# Ctrl-C then says what the prompt was waiting for.
mv "$drives/B/year" "$work/year"
# (In a shell of its own: an interactive one drops the rest of its line
# when a program ends by SIGINT.)
keys s "clear; bash -c '$pwmain A B --drives=$drives 2>$work/main.err; echo MAIN-ENDED \$?'" Enter
expect "data-disk prompt" s "Press a key when ready"
keys s -l xy
expect "error screen" s "File Not Found"
still "a key typed before the error screen does not dismiss it" s "File Not Found"
keys s C-c
expect "Ctrl-C ends pwmain as SIGINT does" s "MAIN-ENDED 130"
grep -qxF "pwmain: ended by Ctrl-C while waiting for the file $drives/B/year (File Not Found)" "$work/main.err" \
  && ok "Ctrl-C names the missing file" || { bad "Ctrl-C names the missing file"; cat "$work/main.err"; }
mv "$work/year" "$drives/B/year"

# Terminals the programs cannot use.
keys s "clear; TERM=dumb $pwmain A B --drives $drives; echo DUMB \$?; $pwsetup </dev/null; echo NONE \$?" Enter
expect "TERM=dumb refused" s "pwmain: the terminal TERM=dumb cannot place the cursor"
expect "TERM=dumb ends with status 1" s "DUMB 1"
expect "no terminal said so" s "pwsetup: a terminal is missing"

# 80 x 24 that ignores the resize request: the notice shows the size, and
# Ctrl-C still ends the program.
tmux_ new-window -d -t s:9 "bash --norc"
tmux_ resize-window -t s:9 -x 80 -y 24
keys s:9 "bash -c '$pwmain A B --drives $drives 2>$work/small.err; echo SMALL-ENDED'" Enter
expect "notice shows the size" s:9 "It is 80 x 24."
keys s:9 C-c
expect "Ctrl-C ends the small terminal" s:9 "SMALL-ENDED"
grep -qxF "pwmain: ended by Ctrl-C" "$work/small.err" && ok "Ctrl-C said" || bad "Ctrl-C said"

# The terminal goes away without a hang-up signal (another session): the
# program ends promptly and burns no CPU on the way.
tmux_ new-window -d -t s:8 "bash --norc"
keys s:8 "setsid -w sh -c '$pwmain A B --drives $drives 2>/dev/null; echo \$? >$work/lost.status; times >$work/lost.cpu'" Enter
expect "pwmain under setsid" s:8 "Press a key when ready"
tmux_ kill-window -t s:8
if wait_until 3 test -s "$work/lost.cpu"; then
  ok "a lost terminal ends the program within 3 s"
  [ "$(cat "$work/lost.status")" = 129 ] && ok "it ends as a hang-up does" || bad "status $(cat "$work/lost.status")"
  cpu=$(sed -n 2p "$work/lost.cpu")  # children's user and system time
  awk -v t="$cpu" 'BEGIN { split(t, f, /[ ms]+/); exit !(f[2] + f[4] < 0.5) }' \
    && ok "no CPU burnt ($cpu)" || bad "CPU burnt: $cpu"
else
  bad "a lost terminal ends the program within 3 s"
fi
# Every signal that ends the program gives the terminal back first: its
# modes, the main screen and the cursor are as they were before.
tmux_ new-window -d -t s:7 "bash --norc"
for sig in USR1 USR2 ALRM VTALRM PROF IO PWR XCPU STKFLT RTMIN RTMAX; do
  number=$(kill -l "$sig")
  keys s:7 "clear; stty -a >$work/stty.before; bash -c 'echo \$\$ >$work/pid; exec $pwmain A B --drives $drives 2>/dev/null'; st=\$?; stty -a >$work/stty.after; echo SIG-ENDED-\$st" Enter
  if ! wait_for s:7 "Press a key when ready" 5; then bad "pwmain started for SIG$sig"; screen s:7; continue; fi
  kill -s "$sig" "$(cat "$work/pid")"
  if wait_for s:7 "SIG-ENDED-$((128 + number))" 5; then
    cmp -s "$work/stty.before" "$work/stty.after" && [ "$(tmux_ display -p -t s:7 '#{alternate_on}#{cursor_flag}')" = 01 ] \
      && ok "SIG$sig gives the terminal back" \
      || { bad "SIG$sig left the terminal changed"; diff "$work/stty.before" "$work/stty.after"; }
  else
    bad "SIG$sig ends pwmain"; screen s:7
  fi
done

# A signal the starting process ignores (nohup) stays ignored: the program
# goes on, and still ends at Ctrl-C.
keys s:7 "clear; bash -c 'trap \"\" USR1; echo \$\$ >$work/pid; exec $pwmain A B --drives $drives 2>/dev/null'" Enter
if wait_for s:7 "Press a key when ready" 5; then
  kill -s USR1 "$(cat "$work/pid")"
  keys s:7 Enter
  wait_for s:7 "What would you like to do?" 5 && ok "an ignored SIGUSR1 stays ignored" \
    || { bad "an ignored SIGUSR1 ended pwmain"; screen s:7; }
  keys s:7 C-c
  # The shell drops the rest of its line after a Ctrl-C: watch the process.
  pid=$(cat "$work/pid")
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && { bad "Ctrl-C after an ignored signal"; screen s:7; } || ok "Ctrl-C still ends it"
else
  bad "pwmain started with SIGUSR1 ignored"; screen s:7
fi

[ $fail -eq 0 ] && echo "terminal session: all passed"
exit $fail
