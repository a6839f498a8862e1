#pragma once
#include <string>

#include "pwmain/shell/context.hpp"

namespace shell {

enum class FieldKind { TextField, NumberField };

struct FieldResult {
  std::string text;
  std::string last_key;
};

// The one field editor of the main program.
FieldResult edit_field(Context& ctx, int row, int column, int length, FieldKind kind);

}  // namespace shell
