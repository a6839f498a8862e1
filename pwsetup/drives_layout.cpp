#include "pwsetup/drives_layout.hpp"

#include <filesystem>

namespace fs = std::filesystem;

namespace pwsetup {

std::string running_program_folder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

std::string lay_out_drives(const std::string& drives_folder, const std::string& program_folder) {
  std::error_code ec;
  if (fs::exists(drives_folder, ec)) return "";
  fs::path program = fs::path(program_folder) / "pwmain";
  // Built: the screen texts sit beside the programs; installed: in share/.
  fs::path texts = fs::path(program_folder) / "sdata";
  if (!fs::exists(texts, ec)) texts = fs::path(program_folder) / ".." / "share" / "pennywort" / "sdata";
  fs::path a = fs::path(drives_folder) / "A";
  fs::create_directories(a, ec);
  if (!ec) fs::create_directories(fs::path(drives_folder) / "B", ec);
  if (!ec) fs::create_symlink(fs::absolute(program).lexically_normal(), a / "pwmain", ec);
  if (!ec) fs::create_symlink(fs::absolute(texts).lexically_normal(), a / "sdata", ec);
  if (ec) return "cannot lay out the drives folder " + drives_folder + ": " + ec.message();
  return "";
}

}  // namespace pwsetup
