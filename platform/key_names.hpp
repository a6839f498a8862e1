#pragma once
#include <string>

#include "platform/keys.hpp"

namespace platform {

// Character codes that both bindings deliver as they are, and the codes of
// the main program's bound function keys.
namespace key_code {
inline constexpr int extended = 0;  // the first character of a two-character key
inline constexpr int backspace = 8;
inline constexpr int enter = 13;
inline constexpr int esc = 27;
inline constexpr int ctrl_a = 1;  // the utility's text field takes it, like Esc, as a cancel
inline constexpr int f3_f5 = 5;  // F3 and F5 deliver the same code
inline constexpr int f9 = 7;
}  // namespace key_code

// Whole key texts under the main program's binding.
namespace key_text {
inline const std::string esc(1, static_cast<char>(key_code::esc));
inline const std::string enter(1, static_cast<char>(key_code::enter));
inline const std::string f9(1, static_cast<char>(key_code::f9));
inline const std::string f3_f5(1, static_cast<char>(key_code::f3_f5));
inline const std::string up{'\0', static_cast<char>(scan::up)};
inline const std::string down{'\0', static_cast<char>(scan::down)};
inline const std::string left{'\0', static_cast<char>(scan::left)};
inline const std::string right{'\0', static_cast<char>(scan::right)};
}  // namespace key_text

// Keys as a keyboard sends them, for scripts.
namespace key {
RawKey ch(int code);
inline const RawKey enter{RawKey::Kind::Char, key_code::enter};
inline const RawKey esc{RawKey::Kind::Char, key_code::esc};
inline const RawKey backspace{RawKey::Kind::Char, key_code::backspace};
inline const RawKey ctrl_a{RawKey::Kind::Char, key_code::ctrl_a};
inline const RawKey up{RawKey::Kind::Extended, scan::up};
inline const RawKey down{RawKey::Kind::Extended, scan::down};
inline const RawKey left{RawKey::Kind::Extended, scan::left};
inline const RawKey right{RawKey::Kind::Extended, scan::right};
inline const RawKey home{RawKey::Kind::Extended, scan::home};
RawKey f(int n);  // F1 to F12
}  // namespace key

}  // namespace platform
