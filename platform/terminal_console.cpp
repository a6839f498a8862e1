#include "platform/terminal_console.hpp"

#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp437/glyphs.hpp"
#include "platform/terminal_keys.hpp"
#include "platform/terminal_restore.hpp"
#include "platform/terminal_type.hpp"

namespace platform {

namespace {

// Long enough that an arrow split over a slow link is not taken for Esc,
// which saves and leaves a screen; short enough that Esc feels immediate.
constexpr int default_escape_delay_ms = 100;
constexpr long progress_interval_ns = 50'000'000;

bool big_enough() { return LINES >= rows && COLS >= columns; }

// A read that failed for want of a terminal rather than for a byte that is
// not UTF-8 (which ncurses also reports as ERR): hung up, closed, gone.
bool terminal_lost(int read_errno) {
  if (read_errno == EIO || read_errno == ENXIO || read_errno == EBADF) return true;
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return poll(&in, 1, 0) == 1 && (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int escape_delay_ms() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return default_escape_delay_ms;
  char* end = nullptr;
  long ms = std::strtol(text, &end, 10);
  return *end == '\0' && ms >= 0 && ms <= 10000 ? static_cast<int>(ms) : default_escape_delay_ms;
}

void start_curses() {
  check_terminal_type();
  if (newterm(nullptr, stdout, stdin) == nullptr)
    throw TerminalUnavailable(std::string("cannot use the terminal TERM=") + std::getenv("TERM"));
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  define_keypad_sequences();
  set_escdelay(escape_delay_ms());
  intrflush(stdscr, FALSE);
}

// ncurses' queue for the rest of a sequence; reads block again afterwards.
class CursesSource : public TerminalSource {
 public:
  int next(int timeout_ms) override {
    wtimeout(stdscr, timeout_ms);
    int value = wgetch(stdscr);
    wtimeout(stdscr, -1);
    return value;
  }
  void put_back(int value) override { ungetch(value); }
};

timespec monotonic_now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

timespec to_timespec(double seconds) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(seconds);
  t.tv_nsec = static_cast<long>((seconds - static_cast<double>(t.tv_sec)) * 1e9);
  return t;
}

}  // namespace

void ignore_write_signals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

TerminalConsole::TerminalConsole(std::string name) : name_(std::move(name)) {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_ALL, "C.UTF-8");
  remember_terminal_state();
  start_curses();
  capture_terminal_reset_strings();
  install_terminal_signal_handlers();
  if (!big_enough()) {
    // Many terminals honour the xterm resize request.
    std::fputs("\033[8;25;80t", stdout);
    std::fflush(stdout);
  }
}

TerminalConsole::~TerminalConsole() {
  endwin();
  restore_terminal_now();
  print_told();
  if (!waiting_for().empty()) say_on_error_output("ended while waiting for " + waiting_for());
}

void TerminalConsole::print_told() {
  for (; told_printed_ < told().size(); ++told_printed_)
    std::fprintf(stderr, "%s\n", told()[told_printed_].c_str());
  std::fflush(stderr);
}

void TerminalConsole::say_on_error_output(const std::string& line) const {
  std::fprintf(stderr, "%s: %s\n", name_.c_str(), line.c_str());
  std::fflush(stderr);
}

// Raw mode hands Ctrl-C to us; it ends the program as the signal would.
void TerminalConsole::end_on_ctrl_c() {
  endwin();
  restore_terminal_now();
  print_told();
  say_on_error_output(waiting_for().empty() ? "ended by Ctrl-C"
                                            : "ended by Ctrl-C while waiting for " + waiting_for());
  std::raise(SIGINT);
  _exit(128 + SIGINT);
}

// End of input or a hang-up without the signal: end as the hang-up would,
// dropping unsaved work, instead of reading nothing forever.
void TerminalConsole::end_on_lost_terminal() {
  restore_terminal_now();
  print_told();
  say_on_error_output("the terminal has gone away; ended without saving");
  std::signal(SIGHUP, SIG_DFL);
  std::raise(SIGHUP);
  _exit(128 + SIGHUP);
}

// Raw mode hands Ctrl-Z to us: give the terminal back and stop as the
// signal would; once resumed, set the terminal's modes again and redraw.
void TerminalConsole::suspend() {
  endwin();
  restore_terminal_now();
  struct sigaction stop {
  }, previous{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  std::raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  remember_terminal_state();
  reset_prog_mode();
  keypad(stdscr, TRUE);
  clearok(curscr, TRUE);
  shown_valid_ = false;
}

// One input from the terminal, or false when there was none to deliver (a
// resize, a resume, an interrupted read, part of a character): the caller
// redraws and reads again.
bool TerminalConsole::read_terminal(TerminalInput& input) {
  errno = 0;
  // Bytes rather than wget_wch's characters: ncurses waits forever for a
  // byte that is not UTF-8 to become a character, deaf to every key after it.
  int value = wgetch(stdscr);
  if (value == ERR) {
    int read_errno = errno;
    // End of input without a hang-up: reads fail at once, again and again.
    if (read_errno != EINTR && (terminal_lost(read_errno) || ++failed_reads_ >= 100)) end_on_lost_terminal();
    return false;
  }
  failed_reads_ = 0;
  if (value == KEY_RESIZE) {
    clear();
    shown_valid_ = false;
    return false;
  }
  std::optional<TerminalInput> whole = assembler_.feed(value);
  if (!whole) return false;
  CursesSource more;
  if (skip_unnamed_sequence(*whole, more, get_escdelay())) return false;
  input = *whole;
  if (!input.is_key_code && input.value == ctrl_c) end_on_ctrl_c();
  if (!input.is_key_code && input.value == ctrl_z) {
    suspend();
    return false;
  }
  return true;
}

void TerminalConsole::wait_until_big_enough() {
  while (!big_enough()) {
    erase();
    std::string size =
        "It is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ". Ctrl-C ends the program.";
    mvaddnstr(0, 0, "Please make this terminal at least 80 x 25 to go on.", COLS > 0 ? COLS : 0);
    mvaddnstr(1, 0, size.c_str(), COLS > 0 ? COLS : 0);
    curs_set(0);
    refresh();
    TerminalInput ignored{};
    read_terminal(ignored);
    // Other keys are dropped: the person cannot see the screen they act on.
  }
  clear();
  shown_valid_ = false;
}

void TerminalConsole::render() {
  if (!big_enough()) wait_until_big_enough();
  const Screen& s = screen();
  const Page& page = s.page(s.visual_page());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Cell& cell = page[r][c];
      if (shown_valid_ && shown_[r][c] == cell) continue;
      wchar_t glyph[2] = {static_cast<wchar_t>(cp437::glyphs[cell.ch]), 0};
      attr_t attr = (cell.attribute & 0x70) != 0 ? A_REVERSE : A_NORMAL;
      cchar_t cc;
      setcchar(&cc, glyph, attr, 0, nullptr);
      mvadd_wch(r, c, &cc);
      shown_[r][c] = cell;
    }
  }
  shown_valid_ = true;
  const Cursor& cur = s.cursor(s.visual_page());
  move(cur.row - 1, cur.column - 1);
  curs_set(cur.visible ? 1 : 0);
  refresh();
  last_render_ = monotonic_now();
}

void TerminalConsole::present_progress() {
  timespec now = monotonic_now();
  long elapsed = (now.tv_sec - last_render_.tv_sec) * 1'000'000'000L + (now.tv_nsec - last_render_.tv_nsec);
  if (elapsed >= progress_interval_ns) render();
}

void TerminalConsole::receive(bool) {
  for (;;) {
    render();
    TerminalInput input{};
    if (!read_terminal(input)) continue;
    std::optional<RawKey> key = decode_terminal_key(input.is_key_code, input.value);
    if (key) deliver(*key);
    return;
  }
}

// Keys the terminal has sent but the program has not read: ncurses' queue
// and the kernel's input queue, however much they hold.
void TerminalConsole::discard_device_keys() {
  flushinp();
  tcflush(STDIN_FILENO, TCIFLUSH);
}

void TerminalConsole::pause_seconds(double seconds) {
  timespec t = to_timespec(seconds);
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

void TerminalConsole::tone(double frequency, double ticks) {
  render();
  bool audible = frequency >= 20 && frequency <= 20000 && ticks >= 1;
  if (audible) beep();
  pause_seconds(ticks / ticks_per_second);
}

long TerminalConsole::seconds_of_day() {
  // The clock the second's wait sleeps against; time() lags it and would
  // add a whole second to every pause.
  timespec exact{};
  clock_gettime(CLOCK_REALTIME, &exact);
  std::time_t now = exact.tv_sec;
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

void TerminalConsole::wait_for_next_second() {
  render();
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  pause_seconds(1.0 - static_cast<double>(now.tv_nsec) / 1e9);
}

long TerminalConsole::free_memory() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? pages * size : 0;
}

bool TerminalConsole::start_program(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  if (access(path.c_str(), X_OK) != 0) return false;
  endwin();
  restore_terminal_now();
  print_told();
  execv(path.c_str(), argv.data());
  // Still here: the start failed; take the terminal back.
  reset_prog_mode();
  refresh();
  clear();
  shown_valid_ = false;
  return false;
}

}  // namespace platform
