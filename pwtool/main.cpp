#include <iostream>

#include "pwtool/run.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = pwtool::run(args, std::cout, std::cerr);
  // Output that never arrived (a full disk) must not pass for success.
  if (!std::cout.flush()) {
    std::cerr << "pwtool: standard output could not be written\n";
    return 2;
  }
  return status;
}
