#include "platform/terminal_restore.hpp"

#include <ncurses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <initializer_list>

namespace platform {

namespace {

// A signal handler can reach only static storage; this is the one place the
// system keeps any.
struct SavedTerminal {
  termios modes{};
  bool have_modes = false;
  char reset[256] = {};
  std::size_t reset_length = 0;
  // Given back once per taking: a second "leave the alternate screen" would
  // move the cursor back over the lines printed after the first.
  volatile std::sig_atomic_t given_back = 0;
};
SavedTerminal saved;

void append_capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  std::size_t n = std::strlen(value);
  if (saved.reset_length + n >= sizeof saved.reset) return;
  std::memcpy(saved.reset + saved.reset_length, value, n);
  saved.reset_length += n;
}

void on_fatal_signal(int signal_number) {
  restore_terminal_now();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

}  // namespace

void remember_terminal_state() {
  saved.have_modes = tcgetattr(STDIN_FILENO, &saved.modes) == 0;
  saved.given_back = 0;
}

void capture_terminal_reset_strings() {
  saved.reset_length = 0;
  append_capability("sgr0");
  append_capability("cnorm");
  append_capability("rmcup");
}

void install_terminal_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  // Ctrl-C is raised as SIGINT, and the faults and a plain kill always end
  // the program: these are always caught.
  for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS})
    sigaction(s, &action, nullptr);
  // Every other signal whose default ends the process, but SIGPIPE and
  // SIGXFSZ, which the programs ignore so that a failed write is an error
  // instead; one the starting process ignores (nohup) stays ignored.
  auto unless_ignored = [&](int s) {
    struct sigaction before {};
    if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
    sigaction(s, &action, nullptr);
  };
  for (int s : {SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR})
    unless_ignored(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) unless_ignored(s);
}

void restore_terminal_now() {
  if (saved.given_back) return;
  saved.given_back = 1;
  if (saved.reset_length > 0) {
    ssize_t ignored = write(STDOUT_FILENO, saved.reset, saved.reset_length);
    (void)ignored;
  }
  if (saved.have_modes) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved.modes);
}

}  // namespace platform
