#pragma once
#include <string>

#include "pwmain/shell/context.hpp"

namespace shell {

// TextField takes every character from code 32; NumberField digits and the
// blank; RangeField those and the minus of a month range.
enum class FieldKind { TextField, NumberField, RangeField };

struct FieldResult {
  std::string text;
  std::string last_key;
};

// The one field editor of the main program.
FieldResult edit_field(Context& ctx, int row, int column, int length, FieldKind kind);

}  // namespace shell
