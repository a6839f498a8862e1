#pragma once
#include <array>
#include <cstddef>
#include <cwchar>
#include <stdexcept>

#include "platform/console.hpp"

namespace platform {

// Thrown when there is no terminal to take (not a tty, an unknown TERM).
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The console on a real terminal through ncursesw. One exists at a time; it
// owns the terminal from construction to destruction.
class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void tone(double frequency, double ticks) override;
  long seconds_of_day() override;
  void wait_for_next_second() override;
  long free_memory() override;
  bool start_program(const std::string& path, const std::vector<std::string>& args) override;

 protected:
  void receive(bool wait) override;

 private:
  void render();
  void wait_until_big_enough();
  void pause_seconds(double seconds);
  // The told lines not printed yet, on standard error; the terminal must be
  // given back first. Every way out prints them: end, Ctrl-C, hand-over.
  void print_told();
  void end_on_ctrl_c(int kind, wint_t ch);
  std::size_t told_printed_ = 0;
  Page shown_{};
  Cursor shown_cursor_{};
  bool shown_valid_ = false;
};

// Ignores the signals that would kill the process in the middle of a write
// (a full file-size limit, a closed pipe); the write then fails with an error.
void ignore_write_signals();

}  // namespace platform
