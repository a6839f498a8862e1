#pragma once
#include <span>
#include <string>

namespace platform {

// A key as the keyboard produced it, before a program's binding.
struct RawKey {
  enum class Kind { Char, Extended };
  Kind kind = Kind::Char;
  int code = 0;  // Char: the CP437 or control code; Extended: the PC scan code
  bool operator==(const RawKey&) const = default;
};

// PC scan codes of the extended keys.
namespace scan {
inline constexpr int f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67,
                     f10 = 68, f11 = 133, f12 = 134;
inline constexpr int home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79, down = 80,
                     page_down = 81, insert = 82, del = 83;
}  // namespace scan

enum class KeyBinding {
  Main,   // F1-F6 and F9 bound to control codes; cursor keys extended; the rest silent
  Setup,  // nothing bound: every extended key is code 0 and its scan code
};

// The key text a raw key delivers under a binding; "" for a key that
// delivers nothing.
std::string bind_key(const RawKey& key, KeyBinding binding);

// A function key that the main binding turns into a control code, which a
// person can also type as that Ctrl-letter.
struct BoundFunctionKey {
  int number;  // F1 ... F10
  char code;   // 1 is Ctrl-A
};
std::span<const BoundFunctionKey> main_function_keys();

}  // namespace platform
