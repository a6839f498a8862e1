#!/usr/bin/env bash
# Drives the terminal probe in a real terminal emulator (tmux, 80 x 25):
# keys, glyphs, reverse video, and a sane terminal after the end and after
# SIGTERM.
set -u
probe=$1
session=pwprobe$$
fail=0
check() { # name expected actual
  if [[ "$3" == *"$2"* ]]; then echo "ok   $1"; else echo "FAIL $1: wanted [$2] in [$3]"; fail=1; fi
}
check_end() { # name expected-suffix actual
  if [[ "$3" == *"$2" ]]; then echo "ok   $1"; else echo "FAIL $1: wanted [$2] at the end of [$3]"; fail=1; fi
}
screen() { tmux capture-pane -t "$session" -p; }
row() { screen | sed -n "$1p"; }
settle() { sleep 0.3; }
press() { tmux send-keys -t "$session" "$@"; settle; }
wait_screen() { # text seconds
  for _ in $(seq 1 $(( $2 * 10 ))); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

tmux kill-session -t "$session" 2>/dev/null
tmux new-session -d -s "$session" -x 80 -y 25 "bash --norc"
tmux send-keys -t "$session" "stty -a | tr ' ' '\n' | grep -x -e '-\?icanon' -e '-\?echo' | tr '\n' ' '; echo; $probe" Enter
wait_screen "TERMINAL PROBE" 10
check "title in reverse video" "TERMINAL PROBE" "$(row 1)"
attrs=$(tmux capture-pane -t "$session" -p -e | sed -n 1p)
check "reverse attribute" $'\e[7m' "$attrs"
check "glyphs of the control range" "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼" "$(row 3)"
check "box and shade glyphs" "░▒▓│┤╡╢╖╕╣║╗╝" "$(row 5)"
check "F0h is the triple bar" "∩≡±" "$(row 6)"
n=0
for spec in "F1:01" "F2:02" "F3:05" "F4:04" "F5:05" "F6:06" "F9:07" "Up:00 48" "Down:00 50" \
            "Left:00 4B" "Right:00 4D" "Escape:1B" "BSpace:08" "Enter:0D" "C-h:08" "a:61"; do
  key=${spec%%:*}; want=${spec#*:}
  tmux send-keys -t "$session" "$key"; n=$((n + 1))
  wait_screen "KEY $n:" 3
  check_end "key $key" "KEY $n: $want" "$(row 10)"
done
# Esc alone is answered at once, not after the terminal's usual second.
tmux send-keys -t "$session" Escape; sleep 0.15; n=$((n + 1))
check_end "Esc answered within 150 ms" "KEY $n: 1B" "$(row 10)"
for silent in F7 F8 F10 Home End PPage NPage IC DC; do
  press "$silent"
  check "key $silent delivers nothing" "KEY $n: " "$(row 10)"
done
press q
check "terminal restored after the end" "icanon echo" "$(screen)"

tmux send-keys -t "$session" "clear; set +m; (for i in \$(seq 50); do sleep 0.2; pkill -TERM -x terminal_probe && break; done) & $probe; stty -a | tr ' ' '\n' | grep -x -e '-\?icanon' -e '-\?echo' | tr '\n' ' '; echo AF\"\"TER" Enter
wait_screen "AFTER" 15
check "terminal restored after SIGTERM" "icanon echo AFTER" "$(screen)"
tmux kill-session -t "$session" 2>/dev/null
if [ $fail -eq 0 ]; then echo "terminal probe: all passed"; fi
exit $fail
