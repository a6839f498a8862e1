#!/usr/bin/env bash
# Keys the key tables do not name deliver nothing in a real terminal (tmux,
# 80 x 25): Alt-a, Alt-1, a focus event, mouse reports and a modified arrow
# at the main menu, on the category screen and in the sub-category panel,
# where Esc would save and leave, a letter would answer and a digit would
# land in the amount. Run once as tmux describes itself and once as xterm,
# whose description names the mouse report differently. Ctrl-C and Ctrl-Z
# act even right behind an Esc.
set -u
pwmain=$1
fresh_disk=$2
sdata=$3
source "$(dirname "$0")/terminal_test_support.sh"
terminal_test unnamed
matches() { screen s | grep -qE -- "$1"; } # extended-regex
expect() { # name extended-regex
  if wait_until 5 matches "$2"; then ok "$1"; else bad "$1: no [$2] on"; screen s; fi
}
# Each as the terminal sends it: a key, or bytes.
unnamed() {
  keys s M-a
  keys s M-1
  keys s -H 1b 5b 49                        # focus in
  keys s -H 1b 5b 3c 30 3b 31 30 3b 35 4d   # mouse press, SGR form
  keys s -H 1b 5b 4d 20 21 21               # mouse press, X10 form
  keys s C-Up
  keys s -H 1b 5b 31 3b 35 41               # Ctrl-Up as bytes, whatever tmux makes of C-Up
}

mkdir -p "$work/d/A"
ln -s "$sdata" "$work/d/A/sdata"
tmux_ new-session -d -s s -x 80 -y 25 "bash --norc"
for term in "" xterm-256color; do
  as=${term:-tmux}
  rm -rf "$work/d/B" && mkdir "$work/d/B"
  "$fresh_disk" "$work/d/B" 2026 || { bad "fresh disk"; break; }
  keys s "clear; ${term:+TERM=$term} $pwmain A B --drives $work/d; echo MAIN-ENDED \$?" Enter
  expect "$as: data-disk prompt" "Press a key when ready"
  keys s Space
  expect "$as: main menu" "What would you like to do\?\(1-8\)"

  # At the menu Esc would ask whether to end, and the 1 of Alt-1 choose.
  unnamed
  keys s 2
  expect "$as: at the main menu they choose nothing and ask nothing" "Enter The Month\?\(1-12\)"
  shows s "exit program?" && bad "$as: the exit question was asked"
  keys s 3 Enter
  expect "$as: erase question" "Is this what you want\?\(y/n\)"
  keys s y Enter
  expect "$as: category screen" "Actual Expense Detail  March 2026"

  # On the category screen Esc would save and leave, an arrow move the bar.
  unnamed
  keys s F9
  expect "$as: on the category screen they neither leave nor move the bar" "\*\* Rent \*\*"

  # In the panel Esc would close it and a digit would be typed.
  unnamed
  keys s 5 Enter
  expect "$as: in the panel they type nothing" "║  1 Rent  1 {17}5 *$"

  # A lone Esc is still Esc: the panel closes, the category screen saves.
  keys s Escape
  expect "$as: Esc closes the panel" "   2 Rent {17}5"
  keys s Enter
  keys s Escape
  expect "$as: Esc saves and leaves the category screen" "Esc=EXIT PROGRAM"
  keys s Escape
  expect "$as: Esc at the menu asks" "exit program\?"
  keys s y Enter
  expect "$as: the program ends normally" "MAIN-ENDED 0"

  # Esc and Ctrl-Z, then Esc and Ctrl-C, each in one write, well within the
  # escape delay: each control key acts.
  keys s "clear; ${term:+TERM=$term} $pwmain A B --drives $work/d; echo MAIN-ENDED \$?" Enter
  expect "$as: data-disk prompt again" "Press a key when ready"
  keys s -H 1b 1a
  expect "$as: Esc then Ctrl-Z stops the program" "Stopped"
  keys s "fg" Enter
  expect "$as: back after fg" "Press a key when ready"
  keys s -H 1b 03
  expect "$as: Esc then Ctrl-C ends the program" "ended by Ctrl-C"
  # The shell drops the rest of a line whose job Ctrl-C ended: ask apart.
  keys s "echo FG-ENDED \$?" Enter
  expect "$as: with the status of Ctrl-C" "FG-ENDED 130"
done
[ $fail -eq 0 ] && echo "unnamed keys: all passed"
exit $fail
