/*
 * Runs the setup program on a scripted console and turns the exception that ends a script into -1.
 */
#include "support/setup_run.hpp"

#include "pwsetup/program.hpp"

namespace testing_support {

int run_setup(platform::ScriptedConsole& console, const std::vector<std::string>& args,
              datadisk::FileOps& ops) {
  try {
    return pwsetup::run(console, args, ops, "/nonexistent/bin");
  } catch (const platform::ScriptEnded&) {
    return -1;
  }
}

}  // namespace testing_support
