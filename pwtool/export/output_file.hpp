#pragma once
#include <string>
#include <vector>

#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// Where `path` puts its file, checked as `write_whole_file` checks it, with
// nothing written yet: the file itself (a link is not followed), its folder
// and its name.
struct OutputPlace {
  std::string target, folder, name;
  bool exists = false;
  unsigned mode = 0;  // the existing file's permission bits
};
OutputPlace output_place(const std::string& path, const std::vector<std::string>& drive_folders);

// Writes `bytes` as the file `path`, whole or not at all: a temporary file in
// the same folder, synced, then renamed over it, all relative to the folder
// opened once. Refused, with nothing written, where `path` is a symbolic
// link (error 57), a folder, or would replace a file that a program of this
// system keeps in a drive folder (one of `drive_folders`, or a folder holding
// such files). A temporary file that a killed run left there goes. Any other
// failure is a ToolError naming the file.
void write_whole_file(const std::string& path, const std::string& bytes,
                      const std::vector<std::string>& drive_folders);

// The folders a command's drives A to D stand for, and the disk's own.
std::vector<std::string> drive_folders(const ToolContext& ctx, const NamedDisk& hold);

}  // namespace pwtool
