#!/usr/bin/env bash
# Every exit status the manual pages list, from the real programs, the two
# screen programs in a real terminal (tmux, 80 x 25): 0, 1 (no terminal to
# use, a drives folder or a program disk that cannot be used), 2 (a bad
# command line), 129 (the terminal lost), 130 (Ctrl-C) and 128 + N for
# another signal N (SIGTERM); pwtool's 0, 1 (findings), 2 (refused, output
# that cannot be written) and 141 (its reader gone).
set -u
pwsetup=$1
pwmain=$2
pwtool=$3
fresh_disk=$4
sdata=$5
source "$(dirname "$0")/terminal_test_support.sh"
terminal_test status
# Runs a program line in the window, keeping its process id and then its
# exit status in files (the shell would drop the rest of its own line when a
# program ends by SIGINT).
cat >"$work/run" <<EOF
#!/usr/bin/env bash
"\$@" </dev/tty & echo \$! >"$work/pid"; wait \$!; echo \$? >"$work/status"
EOF
chmod +x "$work/run"
status_of() { # window program-line...
  local window=$1; shift
  rm -f "$work/status" "$work/pid"
  keys "$window" "clear; $work/run $*" Enter
}
check_status() { # name window expected
  wait_until 10 test -s "$work/status"
  if [ "$(cat "$work/status" 2>/dev/null)" = "$3" ]; then ok "$1: $3"
  else bad "$1: wanted status $3, got $(cat "$work/status" 2>/dev/null)"; screen "$2"; fi
}
plain() { # name expected command: no screen needed
  bash -c "$3" >/dev/null 2>&1 </dev/null
  local got=$?
  [ "$got" = "$2" ] && ok "$1: $2" || bad "$1: wanted status $2, got $got"
}

drives=$work/d
mkdir -p "$drives/A" "$drives/B"
ln -s "$sdata" "$drives/A/sdata"
ln -s "$pwmain" "$drives/A/pwmain"
"$fresh_disk" "$drives/B" 2026
mkdir -p "$work/bare/A"  # a program disk without its screen texts

# Each program's command line and the text it first waits at.
line() { if [ "$1" = pwsetup ]; then echo "$pwsetup --drives $drives"; else echo "$pwmain A B --drives $drives"; fi; }
ready() { if [ "$1" = pwsetup ]; then echo "TO CONTINUE"; else echo "Press a key when ready"; fi; }

for p in pwsetup pwmain; do
  bin=$pwsetup; [ $p = pwmain ] && bin=$pwmain
  plain "$p --version" 0 "$bin --version"
  plain "$p --help" 0 "$bin --help"
  plain "$p with a bad option" 2 "$bin --no-such-option"
  plain "$p without a terminal" 1 "$(line $p)"
done
plain "pwmain without drive letters" 2 "$pwmain"
plain "pwmain with one drive letter" 2 "$pwmain A"

mkdir "$work/demo" "$work/damaged"
plain "pwtool demo" 0 "$pwtool demo $work/demo"
plain "pwtool check of a sound disk" 0 "$pwtool check $work/demo"
cp "$work/demo"/* "$work/damaged/" && truncate -s 100 "$work/damaged/pwdata3"
plain "pwtool check with findings" 1 "$pwtool check $work/damaged"
plain "pwtool with a bad line" 2 "$pwtool export $work/demo --report weekly"
plain "pwtool refusing a damaged disk" 2 "$pwtool export $work/damaged --report all"
plain "pwtool onto a full disk" 2 "$pwtool export $work/demo --report all >/dev/full"
plain "pwtool with its reader gone" 141 "$pwtool export $work/demo --report all --format json | true; exit \${PIPESTATUS[0]}"

tmux_ new-session -d -s s -x 80 -y 25 "bash --norc"
for p in pwsetup pwmain; do
  status_of s env TERM=dumb "$(line $p)"; check_status "$p with TERM=dumb" s 1
  status_of s "$(line $p)"
  wait_for s "$(ready $p)" 10
  keys s C-c; check_status "$p ended by Ctrl-C" s 130
  status_of s "$(line $p)"
  wait_for s "$(ready $p)" 10
  kill -TERM "$(cat "$work/pid")"
  check_status "$p ended by SIGTERM" s 143
  # The terminal goes away: the program ends as a hang-up ends it.
  tmux_ new-window -d -t s:8 "bash --norc"
  rm -f "$work/lost"
  keys s:8 "setsid -w sh -c '$(line $p) 2>/dev/null; echo \$? >$work/lost'" Enter
  wait_for s:8 "$(ready $p)" 10
  tmux_ kill-window -t s:8
  wait_until 3 test -s "$work/lost"
  [ "$(cat "$work/lost" 2>/dev/null)" = 129 ] && ok "$p with its terminal gone: 129" \
    || bad "$p with its terminal gone: wanted 129, got $(cat "$work/lost" 2>/dev/null)"
done

status_of s "$pwsetup --drives $work/no/such/folder"
check_status "pwsetup with a drives folder whose parent is missing" s 1
status_of s "$pwmain A B --drives $work/bare"
check_status "pwmain without its screen texts" s 1

# The normal end: pwsetup hands over, pwmain ends at its menu.
status_of s "$pwsetup --drives $drives"
wait_for s "TO CONTINUE" 10
keys s Space; wait_for s "program disk?" 5
keys s a Enter; wait_for s "data disk?" 5
keys s b Enter; wait_for s "Changes?" 5
keys s n Enter; wait_for s "UTILITY MENU" 5
keys s 1 Enter; wait_for s "Press a key when ready" 5
keys s Space; wait_for s "What would you like to do?(1-8)" 5
keys s Escape; wait_for s "exit program?" 5
keys s y Enter
check_status "pwsetup, then pwmain, ended at the menu" s 0

[ $fail -eq 0 ] && echo "exit statuses: all passed"
exit $fail
