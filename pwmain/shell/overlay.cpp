/*
 * Switches to the second screen page for an overlay's lifetime and back to the first when it ends.
 */
#include "pwmain/shell/overlay.hpp"

#include <stdexcept>

#include "pwmain/shell/screen_ops.hpp"

namespace shell {

Overlay::Overlay(Context& ctx) : ctx_(ctx) {
  if (ctx.overlay_open) throw std::logic_error("overlays do not nest");
  ctx.overlay_open = true;
  // Page 1 is drawn while page 0 is still displayed, so the half-built frame is not seen.
  select_pages(ctx, 1, 0);
  set_normal_video(ctx);
  ctx.screen().clear_page();
  draw_frame(ctx);
  select_pages(ctx, 1, 1);
}

Overlay::~Overlay() {
  select_pages(ctx_, 0, 0);
  ctx_.overlay_open = false;
}

}  // namespace shell
