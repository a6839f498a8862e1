/*
 * Draws the error message, code and reference on page 0, sounds two tones and waits for a key,
 * leaving a cleared screen for the title that follows.
 */
#include "pwsetup/error_screen.hpp"

#include "datadisk/error_messages.hpp"
#include "platform/error_body.hpp"
#include "pwsetup/utility_screen.hpp"

namespace pwsetup {

void handle_error(SetupContext& ctx, int code, int reference) {
  ctx.screen().select_pages(0, 0);
  clear_screen(ctx);
  platform::draw_error_body(ctx.screen(), datadisk::error_message_for(code), "  WARNING CODE: ", code,
                            ctx.console.free_memory(), reference);
  ctx.console.tone(100, 0.5);
  ctx.console.tone(500, 1);
  wait_key(ctx);
  clear_screen(ctx);
}

}  // namespace pwsetup
