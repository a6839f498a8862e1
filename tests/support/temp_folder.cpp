#include "support/temp_folder.hpp"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + ".XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // chattr +i (a fault some tests inject) stops even root from removing.
  std::string cmd = "chattr -R -i '" + path_.string() + "' 2>/dev/null";
  (void)std::system(cmd.c_str());
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace testing_support
