#pragma once

namespace pwtool {

// The page's one style sheet, inline: light and dark colours, a phone's
// width, and printing each item on a page of its own.
extern const char* const html_style;

}  // namespace pwtool
