#include "pwmain/shell/error_screen.hpp"

#include <optional>

#include "datadisk/error_messages.hpp"
#include "platform/number_text.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace shell {

void handle_error(Context& ctx, int code, int reference) {
  std::optional<std::string> message = datadisk::error_message_for(code);
  reset_screen(ctx);
  if (message) {
    set_reverse_video(ctx);
    int column = (79 - static_cast<int>(message->size())) / 2;
    write_at(ctx, 6, column, false, " " + *message + " ");
    set_normal_video(ctx);
  } else {
    for (const platform::PlacedText& line :
         platform::error_number_lines("    ERROR CODE: ", code, ctx.console.free_memory(), reference))
      write_at(ctx, line.row, line.column, false, line.text);
  }
  write_at(ctx, 20, 17, false, "CORRECT CONDITION AND PRESS ANY KEY TO RESUME");
  sound_tone(ctx, 100, 0.5);
  sound_tone(ctx, 500, 1);
  flush_keyboard(ctx);
  read_key(ctx);
  reset_screen(ctx);
}

}  // namespace shell
