#include <iostream>

#include "pwtool/run.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return pwtool::run(args, std::cout, std::cerr);
}
