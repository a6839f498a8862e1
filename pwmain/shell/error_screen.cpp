#include "pwmain/shell/error_screen.hpp"

#include "datadisk/error_messages.hpp"
#include "platform/error_body.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace shell {

void handle_error(Context& ctx, int code, int reference) {
  // An error raised while a hidden page is active must still be seen.
  select_pages(ctx, 0, 0);
  reset_screen(ctx);
  platform::draw_error_body(ctx.screen(), datadisk::error_message_for(code), "    ERROR CODE: ", code,
                            ctx.console.free_memory(), reference);
  sound_tone(ctx, 100, 0.5);
  sound_tone(ctx, 500, 1);
  flush_keyboard(ctx);
  read_key(ctx);
  reset_screen(ctx);
}

}  // namespace shell
