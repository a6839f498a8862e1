#include <unistd.h>

#include <csignal>
#include <iostream>

#include "pwtool/run.hpp"
#include "pwtool/standard_output.hpp"

int main(int argc, char** argv) {
  // A file size limit is then a write that fails (EFBIG), which the batch
  // undoes and the output reports, not a kill in the middle of a save.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  pwtool::StandardOutput output(STDOUT_FILENO);
  std::ostream out(&output);
  int status = pwtool::run(args, out, std::cerr);
  if (int error = output.finish(); error != 0) return pwtool::output_failed(error);
  return status;
}
