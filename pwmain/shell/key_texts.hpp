#pragma once
#include <string>

namespace shell {

// The key texts the screens react to, under the main program's binding.
namespace key_text {
inline const std::string esc = "\x1b";
inline const std::string enter = "\r";
inline const std::string f9 = "\x07";
inline const std::string f3_f5 = "\x05";
inline const std::string up("\0H", 2);
inline const std::string down("\0P", 2);
}  // namespace key_text

}  // namespace shell
