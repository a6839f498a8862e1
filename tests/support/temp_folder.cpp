/*
 * Makes a uniquely named folder, reads and writes whole files in it as raw bytes, and removes it
 * on destruction unless it was kept.
 */
#include "support/temp_folder.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + ".XXXXXX")).string();
  // mkdtemp fills in the X's inside this buffer, so afterwards it holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  if (kept_) return;
  // chattr +i (a fault some tests inject) stops even root from removing.
  std::string cmd = "chattr -R -i '" + path_.string() + "' 2>/dev/null";
  (void)std::system(cmd.c_str());
  // With an error code remove_all reports a failed removal here instead of throwing from the
  // destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  std::string file = (path_ / name).string();
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
