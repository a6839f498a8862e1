#pragma once
#include <string>

#include "pwsetup/setup_context.hpp"

namespace pwsetup {

void clear_screen(SetupContext& ctx);
void write_at(SetupContext& ctx, int row, int column, bool visible, const std::string& text);
// Centred on 79 columns; returns the column just after the text.
int show_centred(SetupContext& ctx, int row, const std::string& text, bool show_cursor = false);
std::string read_text_field(SetupContext& ctx, int row, int column, int max_length);
std::string read_digit_field(SetupContext& ctx, int row, int column, int max_length);
std::string upper_case_answer(const std::string& answer);
void flush_keyboard(SetupContext& ctx);
// Flushes, then waits for one key; returns the code of its first character.
int wait_key(SetupContext& ctx);
void beep(SetupContext& ctx);
bool ask_yes_no(SetupContext& ctx, int row, int column);

}  // namespace pwsetup
