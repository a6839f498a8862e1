/*
 * Opens the disk a command names: the word is resolved to a folder, the folder is checked, and
 * problems become ToolErrors that name the disk as it was typed. Locking is a separate step that a
 * writer takes afterwards.
 */
#include "pwtool/disk/named_disk.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "datadisk/disk_error.hpp"
#include "datadisk/error_messages.hpp"

namespace pwtool {

namespace {

constexpr int ref_hold = 9000;

std::string resolve(ToolContext& ctx, const std::string& word) {
  std::string error;
  std::string folder = ctx.disk_folder(word, error);
  if (!error.empty()) throw ToolError{error};
  return folder;
}

}  // namespace

// The members are initialized in their declared order, so folder_ is resolved before disk_ is
// built on it.
NamedDisk::NamedDisk(ToolContext& ctx, const std::string& word)
    : word_(word), folder_(resolve(ctx, word)), disk_(ctx.file_ops, folder_) {
  // Status values are negative errno codes. An empty folder name counts as not found without
  // asking the file system.
  int status = folder_.empty() ? -ENOENT : ctx.file_ops.folder_status(folder_);
  if (status == -ENOENT) {
    // A drive letter names a folder of the drives folder: say which, and how to name another.
    if (folder_ != word && !folder_.empty())
      throw ToolError{word + ": no such folder " + folder_ + " (give the programs' --drives DIR or --drive " +
                      std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])))) + "=DIR)"};
    throw ToolError{word + ": no such folder"};
  }
  if (status == -ENOTDIR) throw ToolError{word + ": not a folder"};
  if (status != 0) throw ToolError{word + ": " + std::strerror(-status)};
}

void NamedDisk::take_lock() {
  try {
    disk_.hold(ref_hold);
  } catch (const datadisk::DiskError& e) {
    if (!e.detail().empty()) throw ToolError{e.detail()};  // names the program that holds it
    std::optional<std::string> name = datadisk::error_message_for(e.code());
    throw ToolError{word_ + ": " + (name ? *name : "error") + " (error " + std::to_string(e.code()) + ")"};
  }
}

}  // namespace pwtool
