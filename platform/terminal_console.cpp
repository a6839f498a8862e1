#include "platform/terminal_console.hpp"

#include <langinfo.h>
#include <ncurses.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/cp437.hpp"
#include "platform/terminal_keys.hpp"
#include "platform/terminal_restore.hpp"

namespace platform {

namespace {

constexpr int escape_delay_ms = 25;
constexpr const char* enlarge_request = "Please make this terminal at least 80 x 25 to go on.";

bool big_enough() { return LINES >= rows && COLS >= columns; }

void start_curses() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalUnavailable("this program needs a terminal of at least 80 x 25");
  const char* term = std::getenv("TERM");
  if (newterm(nullptr, stdout, stdin) == nullptr)
    throw TerminalUnavailable(std::string("cannot use the terminal TERM=") + (term != nullptr ? term : ""));
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(escape_delay_ms);
  intrflush(stdscr, FALSE);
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

TerminalConsole::TerminalConsole() {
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
}

void TerminalConsole::print_told() {
  for (; told_printed_ < told().size(); ++told_printed_)
    std::fprintf(stderr, "%s\n", told()[told_printed_].c_str());
  std::fflush(stderr);
}

// Raw mode hands Ctrl-C to us; it ends the program as the signal would.
void TerminalConsole::end_on_ctrl_c(int kind, wint_t ch) {
  if (kind != OK || ch != 3) return;
  endwin();
  restore_terminal_now();
  print_told();
  std::raise(SIGINT);
}

void TerminalConsole::wait_until_big_enough() {
  while (!big_enough()) {
    erase();
    mvaddnstr(0, 0, enlarge_request, COLS > 0 ? COLS : 0);
    curs_set(0);
    refresh();
    wint_t ch = 0;
    int kind = wget_wch(stdscr, &ch);
    end_on_ctrl_c(kind, ch);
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
      wchar_t glyph[2] = {static_cast<wchar_t>(cp437_glyphs[cell.ch]), 0};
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
}

void TerminalConsole::receive(bool) {
  for (;;) {
    render();
    wint_t ch = 0;
    int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) continue;  // interrupted
    if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
      clear();
      shown_valid_ = false;
      continue;
    }
    end_on_ctrl_c(kind, ch);
    std::optional<RawKey> key = decode_terminal_key(kind == KEY_CODE_YES, ch);
    if (key) deliver(*key);
    return;
  }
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
  std::time_t now = std::time(nullptr);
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
