# shellcheck shell=bash
# Sourced by the tests that run the real programs in a terminal (tmux,
# 80 x 25). `terminal_test NAME` makes the work folder and a tmux server of
# the test's own, both gone at exit (after the test's `on_exit`, when it
# defines one); ok and bad report a check, bad counting it in `fail`. A
# missing tmux fails the test in CI and skips it elsewhere.

# A test's programs: one that is missing fails the test in CI, where it must
# be installed, and skips it elsewhere (status 77, which ctest shows as a skip).
need_programs() { # program...
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null 2>&1 && continue
    if [ "${CI:-}" = true ]; then
      echo "FAIL $program is missing (scripts/install-packages test)"
      exit 1
    fi
    echo "skipped: $program is missing"
    exit 77
  done
}

terminal_test() { # name
  need_programs tmux
  work=$(mktemp -d "/tmp/pw$1.XXXXXX")
  tmux_socket=pw$1$$
  fail=0
  trap end_terminal_test EXIT
}
end_terminal_test() {
  if declare -F on_exit >/dev/null; then on_exit; fi
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
tmux_() { tmux -L "$tmux_socket" "$@"; }

ok() { echo "ok   $1"; }
bad() { echo "FAIL $1"; fail=1; }

screen() { tmux_ capture-pane -t "$1" -p -J 2>/dev/null; } # window: its rows, wrapped ones joined
keys() { tmux_ send-keys -t "$@"; }                         # window key...

# 0 as soon as the command succeeds, tried every 50 ms; 1 when the time is up.
wait_until() { # seconds command...
  local seconds=$1 _
  shift
  for _ in $(seq 1 $((seconds * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
shows() { screen "$1" | grep -qF -- "$2"; }     # window text
wait_for() { wait_until "$3" shows "$1" "$2"; } # window text seconds

# For a program whose window says PROGRAM-ENDED once it has ended: 0 when
# the text is shown, 1 when the program ended first or the time ran out
# (which it says).
shown_or_ended() { # window text
  last_screen=$(screen "$1")
  grep -qF -- "$2" <<<"$last_screen" || grep -qF -- PROGRAM-ENDED <<<"$last_screen"
}
wait_or_end() { # window text seconds
  if ! wait_until "$3" shown_or_ended "$1" "$2"; then
    echo "waited in vain for: $2"
    return 1
  fi
  grep -qF -- "$2" <<<"$last_screen"
}
