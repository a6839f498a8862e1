#include <string>
#include <vector>

#include "platform/terminal_console.hpp"
#include "pwmain/program.hpp"

int main(int argc, char** argv) {
  platform::ignore_write_signals();
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::TerminalConsole console;
  return pwmain::run(console, args);
}
