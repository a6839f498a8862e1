#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "datadisk/drives.hpp"
#include "datadisk/file_ops.hpp"
#include "pwtool/disk/option_rules.hpp"

namespace pwtool {

// What every subcommand shares: its streams, the file layer, the drive
// options of the command line and the rules between options.
struct ToolContext {
  std::ostream& out;
  std::ostream& err;
  datadisk::FileOps& file_ops;
  std::string drives_folder;            // --drives, or the per-user default
  std::vector<std::string> drive_maps;  // --drive X=DIR, as given
  OptionRules option_rules;             // what the subcommands' options rule out, in our words

  // The folder a disk argument names: a drive letter A to D (or "B:") through
  // the drive options, any other word as a folder path. Empty with a message
  // in `error` when a --drive option is malformed.
  std::string disk_folder(const std::string& word, std::string& error) const;
};

// A refusal of the input: one line on standard error and status 2.
struct ToolError {
  std::string message;
};

}  // namespace pwtool
