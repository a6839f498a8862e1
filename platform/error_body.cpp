/*
 * Draws the body of an error screen, either a highlighted message or the numbered details, and
 * ends both with the same prompt. It does not wait for the key itself.
 */
#include "platform/error_body.hpp"

#include "platform/drawing.hpp"
#include "platform/number_text.hpp"

namespace platform {

void draw_error_body(Screen& screen, const std::optional<std::string>& message, const std::string& label,
                     long long code, long long free_memory, long long reference) {
  if (message) {
    screen.set_colours(reverse_video);
    // Nine characters start at column 35 and, with the two added blanks, end at 45. Beyond 77
    // characters the column becomes 0, which locate rejects.
    write_at(screen, 6, (79 - static_cast<int>(message->size())) / 2, false, " " + *message + " ");
    screen.set_colours(normal_video);
  } else {
    write_at(screen, 8, 29, false, label + number_text(code));
    write_at(screen, 9, 29, false, "   FREE MEMORY: " + number_text(free_memory));
    write_at(screen, 10, 29, false, "REFERENCE CODE: " + number_text(reference));
    write_at(screen, 13, 21, false, "** Look Up BASIC error code " + number_text(code) + "**");
  }
  write_at(screen, 20, 17, false, "CORRECT CONDITION AND PRESS ANY KEY TO RESUME");
}

}  // namespace platform
