#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal_console.hpp"
#include "pwsetup/program.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto plain = pwsetup::answer_without_screen(args)) {
    std::fprintf(plain->status == 0 ? stdout : stderr, "%s\n", plain->text.c_str());
    return plain->status;
  }
  platform::ignore_write_signals();
  try {
    platform::TerminalConsole console;
    return pwsetup::run(console, args);
  } catch (const platform::TerminalUnavailable& e) {
    std::fprintf(stderr, "pwsetup: %s\n", e.what());
    return 1;
  }
}
