#pragma once
#include "pwmain/shell/context.hpp"

namespace shell {

// The key help of every overlay, at row 25, column 26.
inline const char* const overlay_key_help = "Esc=Return to Previous Screen";

// A screen shown over the current one on the second page: while it lives,
// output goes to a blank work area in a fresh frame; on every way out, an
// error included, page 0 is shown again as it stands, cursor and highlights
// included. Overlays do not nest.
class Overlay {
 public:
  explicit Overlay(Context& ctx);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

 private:
  Context& ctx_;
};

}  // namespace shell
