/*
 * Looks up the wording for a numeric error code by a linear search through a fixed table.
 */
#pragma once
#include <array>
#include <optional>
#include <string>

namespace datadisk {

struct ErrorMessage {
  int code;
  const char* message;
};

// The errors both programs explain in words, in table order.
inline constexpr std::array<ErrorMessage, 11> error_messages = {{
    {24, "Device Timeout"},
    {25, "Device Fault"},
    {27, "Out of Paper"},
    {53, "File Not Found"},
    {57, "Device I/O Error"},
    {61, "Disk Full"},
    {68, "Device Unavailable"},
    {69, "Communication buffer overflow"},
    {70, "Disk Write Protect"},
    {71, "Disk Not Ready"},
    {72, "Disk Media Error"},
}};

// Code 24 gives "Device Timeout"; 26 falls in a gap of the table and gives nullopt, so callers
// must handle a missing text.
inline std::optional<std::string> error_message_for(int code) {
  for (const ErrorMessage& e : error_messages)
    if (e.code == code) return std::string(e.message);
  return std::nullopt;
}

}  // namespace datadisk
