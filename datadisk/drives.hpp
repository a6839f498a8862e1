#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace datadisk {

// Drive letters A to D as folders: drive X is the folder X below the drives
// folder unless mapped elsewhere.
class Drives {
 public:
  explicit Drives(std::string drives_folder = "") : base_(std::move(drives_folder)) {}
  void map(char letter, std::string folder) { mapped_[letter] = std::move(folder); }
  const std::string& base() const { return base_; }
  std::string folder(char letter) const;
  // The file behind a name formed as drive letter, colon and file name.
  std::string path(char letter, const std::string& file) const;
  // The mapping as command-line options with absolute folders.
  std::vector<std::string> as_arguments() const;

 private:
  std::string base_;
  std::map<char, std::string> mapped_;
};

bool is_drive_letter(char c);

// The value of a --drive option, "X=DIR" with X a drive letter in either
// case: the letter in upper case and the folder; nothing when malformed.
std::optional<std::pair<char, std::string>> drive_mapping(const std::string& value);

struct CommandLine {
  Drives drives;
  std::vector<std::string> positional;
  bool drives_given = false;
  bool help = false;
  bool version = false;
  std::string error;  // empty when the command line is good
};

// Parses `[--drives DIR] [--drive X=DIR]... [--help] [--version]` and
// positional words; `default_base` is used without --drives.
CommandLine parse_command_line(const std::vector<std::string>& args, const std::string& default_base);

// The per-user drives folder: $XDG_DATA_HOME/pennywort, else
// ~/.local/share/pennywort.
std::string default_drives_folder();

}  // namespace datadisk
