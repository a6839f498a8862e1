/*
 * Starts the program by handing terminal_main its name, arguments and two entry points; the result
 * becomes the exit status.
 */
#include "platform/terminal_main.hpp"
#include "pwmain/program.hpp"

int main(int argc, char** argv) {
  return platform::terminal_main("pwmain", argc, argv, pwmain::answer_without_screen,
                                 [](platform::Console& console, const std::vector<std::string>& args) {
                                   return pwmain::run(console, args);
                                 });
}
