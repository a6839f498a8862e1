/*
 * Starts the utility through terminal_main, passing one function for plain answers and one for the
 * session on a console.
 */
#include "platform/terminal_main.hpp"
#include "pwsetup/program.hpp"

int main(int argc, char** argv) {
  return platform::terminal_main("pwsetup", argc, argv, pwsetup::answer_without_screen,
                                 [](platform::Console& console, const std::vector<std::string>& args) {
                                   // A lambda is needed since run's default arguments do not carry
                                   // over to a function pointer.
                                   return pwsetup::run(console, args);
                                 });
}
