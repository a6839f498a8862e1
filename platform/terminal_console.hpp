#pragma once
#include <array>
#include <cstddef>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/console.hpp"
#include "platform/terminal_keys.hpp"

namespace platform {

// Thrown when there is no terminal to take (not a tty, an unknown TERM, a
// terminal that cannot place the cursor).
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The console on a real terminal through ncursesw. One exists at a time; it
// owns the terminal from construction to destruction. `name` begins the
// lines it writes on standard error.
class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(std::string name = "terminal");
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void tone(double frequency, double ticks) override;
  long seconds_of_day() override;
  void wait_for_next_second() override;
  long free_memory() override;
  bool start_program(const std::string& path, const std::vector<std::string>& args) override;
  void present() override { render(); }
  void present_progress() override;

 protected:
  void receive(bool wait) override;
  void discard_device_keys() override;

 private:
  void render();
  void wait_until_big_enough();
  bool read_terminal(TerminalInput& input);
  void suspend();
  [[noreturn]] void end_on_ctrl_c();
  [[noreturn]] void end_on_lost_terminal();
  void say_on_error_output(const std::string& line) const;
  // The told lines not printed yet, on standard error; the terminal must be
  // given back first. Every way out prints them: end, Ctrl-C, hand-over.
  void print_told();
  std::size_t told_printed_ = 0;
  void pause_seconds(double seconds);
  std::string name_;
  Page shown_{};
  bool shown_valid_ = false;
  timespec last_render_{};
  int failed_reads_ = 0;  // in a row
  KeyAssembler assembler_;
};

// Ignores the signals that would kill the process in the middle of a write
// (a full file-size limit, a closed pipe); the write then fails with an error.
void ignore_write_signals();

}  // namespace platform
