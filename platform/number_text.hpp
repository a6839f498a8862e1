#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.hpp"

namespace platform {

// The platform's number-to-text form: a blank in place of the sign when not
// negative, the digits, one blank behind.
std::string number_text(long long n);

struct PlacedText {
  int row;
  int column;
  std::string text;
};

// The four lines of an error screen for an error it cannot name; `label`
// is the first line's caption ("    ERROR CODE: ").
std::vector<PlacedText> error_number_lines(const std::string& label, long long code, long long free_memory,
                                           long long reference);

// The body of both programs' error screens: the error's name in reverse
// video on row 6, or the number lines when it has none, and the line that
// asks for a key.
void draw_error_text(Screen& screen, const std::optional<std::string>& message, const std::string& label,
                     long long code, long long free_memory, long long reference);

}  // namespace platform
