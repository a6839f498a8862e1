/*
 * Prepares the folder that stands for the drives. lay_out_drives works out where the program files
 * are, then takes one of three ways: a missing folder is created and laid out, an empty one is
 * only laid out, and a filled one at most has its two links corrected. Failures while creating or
 * laying out come back as text, while a link that cannot be corrected is passed over in silence.
 */
#include "pwsetup/drives_layout.hpp"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace pwsetup {

namespace {

struct ProgramDiskFile {
  std::string name;
  fs::path target;
};

// What A's links lead to: built, the screen texts sit beside the programs;
// installed, in share/.
std::vector<ProgramDiskFile> program_disk(const std::string& program_folder) {
  std::error_code ec;
  // A link resolves a relative target against its own folder, so the targets must be absolute.
  fs::path folder = fs::absolute(program_folder, ec).lexically_normal();
  fs::path texts = folder / "sdata";
  if (!fs::exists(texts, ec)) texts = (folder / ".." / "share" / "pennywort" / "sdata").lexically_normal();
  return {{"pwmain", folder / "pwmain"}, {"sdata", texts}};
}

// An error while looking counts as not empty, so a folder that cannot be read is not laid out.
bool is_empty_folder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec) && fs::is_empty(folder, ec) && !ec;
}

// The drives folder's own A, unless a mapping puts drive A (or any drive)
// there: what a person mapped is theirs.
bool own_program_drive(const datadisk::Drives& drives, const fs::path& a) {
  std::error_code ec;
  for (char letter = 'A'; letter <= 'D'; ++letter) {
    fs::path folder = fs::absolute(drives.folder(letter), ec).lexically_normal();
    if (letter == 'A' && folder != a) return false;
    // The other letters are compared by identity, not by path text, which also catches a mapping
    // that reaches A through a link.
    if (letter != 'A' && fs::exists(folder, ec) && fs::equivalent(folder, a, ec)) return false;
  }
  return true;
}

// A link that dangles or leads elsewhere than `target` is replaced in one
// rename, so A never lacks it; anything but a link stays as it is.
void put_link_right(const fs::path& link, const fs::path& target) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(link, ec)) || !fs::exists(target, ec)) return;
  if (fs::exists(link, ec) && fs::equivalent(link, target, ec)) return;
  const std::string name = link.filename().string();
  fs::path fresh = link.parent_path() / ("." + name + ".new");
  // A leftover from an interrupted run would make create_symlink fail. The new link sits beside
  // the old one because rename works only within one filesystem.
  fs::remove(fresh, ec);
  fs::create_symlink(target, fresh, ec);
  if (!ec) fs::rename(fresh, link, ec);
  if (ec) fs::remove(fresh, ec);
}

std::string lay_out(const fs::path& base, const std::vector<ProgramDiskFile>& files) {
  std::error_code ec;
  fs::path a = base / "A";
  fs::create_directory(a, ec);
  if (!ec) fs::create_directory(base / "B", ec);
  // The first error stays in ec and stops the steps after it, so the message gives the original
  // cause.
  for (const ProgramDiskFile& f : files)
    if (!ec) fs::create_symlink(f.target, a / f.name, ec);
  if (ec) return "cannot lay out the drives folder " + base.string() + ": " + ec.message();
  return "";
}

}  // namespace

std::string running_program_folder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

std::string lay_out_drives(const datadisk::Drives& drives, bool given, const std::string& program_folder) {
  std::error_code ec;
  fs::path base = fs::absolute(drives.base(), ec).lexically_normal();
  // With a trailing slash, parent_path returns the folder itself: /x/budgets/ becomes /x/budgets
  // here, so that its parent is /x in the checks below.
  if (!base.has_filename()) base = base.parent_path();
  std::vector<ProgramDiskFile> files = program_disk(program_folder);
  if (!fs::exists(base, ec)) {
    if (given && !fs::is_directory(base.parent_path(), ec)) {
      const bool there = fs::exists(base.parent_path(), ec);
      return "the drives folder " + base.string() + " cannot be made: " + base.parent_path().string() +
             (there ? " is not a folder" : " does not exist") + " (check the path given to --drives)";
    }
    if (given)
      fs::create_directory(base, ec);
    else
      fs::create_directories(base, ec);
    if (ec) return "cannot make the drives folder " + base.string() + ": " + ec.message();
    return lay_out(base, files);
  }
  if (!fs::is_directory(base, ec)) return "the drives folder " + base.string() + " is not a folder";
  if (is_empty_folder(base)) return lay_out(base, files);
  fs::path a = base / "A";
  if (own_program_drive(drives, a))
    for (const ProgramDiskFile& f : files) put_link_right(a / f.name, f.target);
  return "";
}

}  // namespace pwsetup
