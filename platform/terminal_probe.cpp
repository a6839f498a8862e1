// Shows every glyph and reverse video, and echoes the key texts it reads, so
// the terminal backend can be checked in a real terminal emulator. q ends it.
#include <cstdio>
#include <string>

#include "platform/terminal_console.hpp"

int main(int argc, char** argv) {
  platform::TerminalConsole console;
  bool setup = argc > 1 && std::string(argv[1]) == "setup";
  console.set_binding(setup ? platform::KeyBinding::Setup : platform::KeyBinding::Main);
  platform::Screen& s = console.screen();
  s.set_colours(platform::reverse_video);
  s.locate(1, 1, false);
  s.write(std::string(79, ' '));
  s.locate(1, 29, false);
  s.write("TERMINAL PROBE");
  s.set_colours(platform::normal_video);
  for (int row = 0; row < 4; ++row) {
    s.locate(3 + row, 2, false);
    std::string line;
    for (int i = 0; i < 64; ++i) line += static_cast<char>(row * 64 + i == 0 ? ' ' : row * 64 + i);
    s.write(line);
  }
  int count = 0;
  for (;;) {
    s.locate(10, 2, true);
    std::string text = console.wait();
    std::string shown;
    for (unsigned char c : text) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02X ", c);
      shown += hex;
    }
    s.locate(10, 2, false);
    s.write("KEY " + std::to_string(++count) + ": " + shown + "        ");
    if (text == "q") break;
  }
  return 0;
}
