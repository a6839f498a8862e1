#!/usr/bin/env bash
# Drives the terminal probe in a real terminal emulator (tmux, 80 x 25):
# keys, the numeric keypad, glyphs, reverse video, suspend and resume, and a
# sane terminal after the end and after SIGTERM.
set -u
probe=$1
source "$(dirname "$0")/terminal_test_support.sh"
need_programs tmux
tmux_() { tmux -L "pwprobe$$" "$@"; }
session=probe
fail=0
trap 'tmux_ kill-server 2>/dev/null' EXIT
check() { # name expected actual
  if [[ "$3" == *"$2"* ]]; then echo "ok   $1"; else echo "FAIL $1: wanted [$2] in [$3]"; fail=1; fi
}
check_end() { # name expected-suffix actual
  if [[ "$3" == *"$2" ]]; then echo "ok   $1"; else echo "FAIL $1: wanted [$2] at the end of [$3]"; fail=1; fi
}
screen() { tmux_ capture-pane -t "$session" -p; }
row() { screen | sed -n "$1p"; }
wait_screen() { # text seconds
  for _ in $(seq 1 $(( $2 * 20 ))); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}
wait_flag() { # format value seconds: a pane flag of tmux, such as the keypad mode
  for _ in $(seq 1 $(( $3 * 20 ))); do
    [ "$(tmux_ display -p -t "$session" "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  return 1
}
n=0
key() { # tmux-key expected-key-text: the probe shows the next key's bytes
  tmux_ send-keys -t "$session" "$1"; n=$((n + 1))
  wait_screen "KEY $n:" 3
  check_end "key $1" "KEY $n: $2" "$(row 10)"
}
modes="stty -a | tr ' ' '\n' | grep -x -e '-\?icanon' -e '-\?echo' | tr '\n' ' '"

tmux_ new-session -d -s "$session" -x 80 -y 25 "bash --norc"
tmux_ send-keys -t "$session" "$modes; echo; $probe" Enter
wait_screen "TERMINAL PROBE" 10
check "title in reverse video" "TERMINAL PROBE" "$(row 1)"
attrs=$(tmux_ capture-pane -t "$session" -p -e | sed -n 1p)
check "reverse attribute" $'\e[7m' "$attrs"
check "glyphs of the control range" "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼" "$(row 3)"
check "box and shade glyphs" "░▒▓│┤╡╢╖╕╣║╗╝" "$(row 5)"
check "F0h is the triple bar" "∩≡±" "$(row 6)"
for spec in "F1:01" "F2:02" "F3:05" "F4:04" "F5:05" "F6:06" "F9:07" "Up:00 48" "Down:00 50" \
            "Left:00 4B" "Right:00 4D" "Escape:1B" "BSpace:08" "Enter:0D" "C-h:08" "a:61"; do
  key "${spec%%:*}" "${spec#*:}"
done
# Esc alone is answered at once, not after the terminal's usual second.
tmux_ send-keys -t "$session" Escape; sleep 0.15; n=$((n + 1))
check_end "Esc answered within 150 ms" "KEY $n: 1B" "$(row 10)"
for silent in F7 F8 F10 Home End PPage NPage IC DC; do
  tmux_ send-keys -t "$session" "$silent"
done
key a 61  # the silent keys before it delivered nothing
tmux_ send-keys -t "$session" -H ff  # not UTF-8: dropped, and the keys after it still come
key b 62
key "⌂" 7F  # the house of code 127, not Backspace
# The keypad in application mode (as the program sets it) and in numeric mode.
wait_flag '#{keypad_flag}' 1 3 && echo "ok   keypad in application mode" || { echo "FAIL keypad mode"; fail=1; }
for spec in KP0:30 KP1:31 KP5:35 KP9:39 KP.:2E KP-:2D KPEnter:0D; do key "${spec%%:*}" "${spec#*:}"; done
printf '\033>' > "$(tmux_ display -p -t "$session" '#{pane_tty}')"  # as if the program had asked for numeric mode
wait_flag '#{keypad_flag}' 0 3 && echo "ok   keypad in numeric mode" || { echo "FAIL keypad mode"; fail=1; }
for spec in KP7:37 KP-:2D KPEnter:0D; do key "${spec%%:*}" "${spec#*:}"; done

# Ctrl-Z gives the terminal back; fg takes it again with the keypad mode and
# the screen restored, and the arrows still work.
tmux_ send-keys -t "$session" C-z
wait_screen "Stopped" 5
check "terminal restored when suspended" "Stopped" "$(screen)"
wait_flag '#{keypad_flag}' 0 3 && echo "ok   keypad mode given back" || { echo "FAIL keypad mode kept"; fail=1; }
tmux_ send-keys -t "$session" "fg" Enter
wait_screen "TERMINAL PROBE" 5
check "screen redrawn after fg" "☺☻♥♦♣♠" "$(row 3)"
wait_flag '#{keypad_flag}' 1 3 && echo "ok   keypad mode set again" || { echo "FAIL keypad mode not set again"; fail=1; }
key Up "00 48"
key KP3 33

tmux_ send-keys -t "$session" q
wait_screen "icanon echo" 5
check "terminal restored after the end" "icanon echo" "$(screen)"

# ESCDELAY lengthens the wait for the rest of a sequence.
tmux_ send-keys -t "$session" "clear; ESCDELAY=500 $probe" Enter
wait_screen "TERMINAL PROBE" 10
tmux_ send-keys -t "$session" Escape; sleep 0.2
[ -z "$(row 10 | grep -F 'KEY 1')" ] && echo "ok   ESCDELAY=500: Esc not taken within 200 ms" \
  || { echo "FAIL ESCDELAY not honoured"; fail=1; }
wait_screen "KEY 1: 1B" 3 && echo "ok   ESCDELAY=500: Esc taken after it" || { echo "FAIL Esc never taken"; fail=1; }
tmux_ send-keys -t "$session" q
wait_screen "bash" 5

tmux_ send-keys -t "$session" "clear; set +m; $probe & pid=\$!; (while ! grep -q PROBE <(tmux -L pwprobe$$ capture-pane -p); do sleep 0.05; done; kill -TERM \$pid) & wait \$pid; $modes; echo AF\"\"TER" Enter
wait_screen "AFTER" 15
check "terminal restored after SIGTERM" "icanon echo AFTER" "$(screen)"
if [ $fail -eq 0 ]; then echo "terminal probe: all passed"; fi
exit $fail
