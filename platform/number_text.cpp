#include "platform/number_text.hpp"

#include "platform/drawing.hpp"

namespace platform {

std::string number_text(long long n) {
  std::string text(1, n < 0 ? '-' : ' ');
  text += std::to_string(n < 0 ? -n : n);
  text += ' ';
  return text;
}

std::vector<PlacedText> error_number_lines(const std::string& label, long long code, long long free_memory,
                                           long long reference) {
  return {{8, 29, label + number_text(code)},
          {9, 29, "   FREE MEMORY: " + number_text(free_memory)},
          {10, 29, "REFERENCE CODE: " + number_text(reference)},
          {13, 21, "** Look Up BASIC error code " + number_text(code) + "**"}};
}

void draw_error_text(Screen& screen, const std::optional<std::string>& message, const std::string& label,
                     long long code, long long free_memory, long long reference) {
  if (message) {
    screen.set_colours(reverse_video);
    write_at(screen, 6, (79 - static_cast<int>(message->size())) / 2, false, " " + *message + " ");
    screen.set_colours(normal_video);
  } else {
    for (const PlacedText& line : error_number_lines(label, code, free_memory, reference))
      write_at(screen, line.row, line.column, false, line.text);
  }
  write_at(screen, 20, 17, false, "CORRECT CONDITION AND PRESS ANY KEY TO RESUME");
}

}  // namespace platform
