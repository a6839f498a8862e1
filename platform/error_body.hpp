#pragma once
#include <optional>
#include <string>

#include "platform/screen.hpp"

namespace platform {

// The body of both programs' error screens: the error's name in reverse
// video on row 6, or, for an error it cannot name, four lines of numbers
// whose first caption is `label` ("    ERROR CODE: "); then the line that
// asks for a key.
void draw_error_body(Screen& screen, const std::optional<std::string>& message, const std::string& label,
                     long long code, long long free_memory, long long reference);

}  // namespace platform
