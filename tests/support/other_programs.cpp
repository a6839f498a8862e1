/*
 * Looks up and runs outside programs through the shell, catching their streams in a temporary
 * folder.
 */
#include "support/other_programs.hpp"

#include <sys/wait.h>

#include <cstdlib>

#include "support/temp_folder.hpp"

namespace pwtool_testing {

bool have_program(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

Outcome run_program(const std::string& command_line) {
  testing_support::TempFolder streams("pwtool-run");
  std::string out = (streams / "out").string(), err = (streams / "err").string();
  int raw = std::system((command_line + " >'" + out + "' 2>'" + err + "'").c_str());
  // An exit with 3 gives status 3; a shell ended by a signal, or never started, gives 128.
  int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
  return {status, streams.read("out"), streams.read("err")};
}

}  // namespace pwtool_testing
