/*
 * Settles plain command lines before any terminal is taken; otherwise the console lives just for
 * the run, whose result becomes the exit status.
 */
#include "platform/terminal_main.hpp"

#include <cstdio>

#include "platform/terminal_console.hpp"

namespace platform {

int terminal_main(const char* name, int argc, char** argv, const PlainCheck& plain, const ProgramRun& run) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<PlainAnswer> answer = plain(args)) {
    std::fprintf(answer->status == 0 ? stdout : stderr, "%s\n", answer->text.c_str());
    return answer->status;
  }
  ignore_write_signals();
  try {
    TerminalConsole console(name);
    return run(console, args);
  } catch (const TerminalUnavailable& e) {
    // Reached with no console left alive; exceptions of other types pass through to the caller.
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 1;
  }
}

}  // namespace platform
