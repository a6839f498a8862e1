#pragma once
#include <string>

namespace platform {

// What a program says for a command line that needs no screen (--help, a
// bad one): the text to print and the exit status.
struct PlainAnswer {
  std::string text;
  int status;
};

}  // namespace platform
