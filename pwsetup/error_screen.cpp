#include "pwsetup/error_screen.hpp"

#include <optional>

#include "datadisk/error_messages.hpp"
#include "platform/number_text.hpp"
#include "pwsetup/utility_screen.hpp"

namespace pwsetup {

void handle_error(SetupContext& ctx, int code, int reference) {
  std::optional<std::string> message = datadisk::error_message_for(code);
  clear_screen(ctx);
  if (message) {
    ctx.screen().set_colours(platform::reverse_video);
    write_at(ctx, 6, (79 - static_cast<int>(message->size())) / 2, false, " " + *message + " ");
    ctx.screen().set_colours(platform::normal_video);
  } else {
    for (const platform::PlacedText& line :
         platform::error_number_lines("  WARNING CODE: ", code, ctx.console.free_memory(), reference))
      write_at(ctx, line.row, line.column, false, line.text);
  }
  write_at(ctx, 20, 17, false, "CORRECT CONDITION AND PRESS ANY KEY TO RESUME");
  ctx.console.tone(100, 0.5);
  ctx.console.tone(500, 1);
  wait_key(ctx);
  clear_screen(ctx);
}

}  // namespace pwsetup
