/*
 * Gives a checkbook test a temporary folder of its own with an empty "cb" inside, runs the tool in
 * the test's process, and decodes files found in "cb" afterwards. Input goes in through put, whose
 * returned path can be handed to tool as an argument. The decoding helpers take their bytes
 * through Workspace::read, so they see the files as they stand at that moment, and the folder goes
 * when the Workspace does.
 */
#pragma once
// Test helpers: a fresh folder of statements and rules, and pwtool run on it.
#include <filesystem>

#include "datadisk/passing_file_ops.hpp"
#include "datadisk/records.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_run.hpp"

namespace checkbook_testing {

namespace fs = std::filesystem;
using datadisk::Bytes;
using datadisk::PassingFileOps;
using pwtool_testing::Outcome;

inline Outcome tool(const std::vector<std::string>& args,
                    datadisk::FileOps& ops = datadisk::real_file_ops()) {
  return pwtool_testing::run_tool(args, ops);
}

// A fresh folder for statements, rules and the checkbook folder "cb".
class Workspace {
 public:
  Workspace() : folder_("pwtool-checkbook") { fs::create_directory(folder_ / "cb"); }

  std::string put(const std::string& name, const std::string& text) const {
    return folder_.write(name, text);
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::string cb() const { return path("cb"); }
  Bytes read(const std::string& name) const {
    const std::string bytes = folder_.read(name);
    return Bytes(bytes.begin(), bytes.end());
  }
  bool exists(const std::string& name) const { return fs::exists(folder_ / name); }

 private:
  testing_support::TempFolder folder_;
};

inline int pointer_count(const Workspace& w) { return datadisk::decode_pointer_count(w.read("cb/pointer")); }

inline std::vector<datadisk::LedgerEntry> entries_of(const Bytes& all) {
  std::vector<datadisk::LedgerEntry> out;
  // Entries lie end to end, 61 bytes each. The bound admits whole records only: 130 bytes give
  // two, at 0 and 61, and the last 8 bytes are passed over silently.
  for (std::size_t at = 0; at + 61 <= all.size(); at += 61)
    out.push_back(*datadisk::decode_ledger_entry(
        Bytes(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + 61))));
  return out;
}

inline std::vector<datadisk::LedgerEntry> entries(const Workspace& w) {
  return entries_of(w.read("cb/lkdata"));
}

}  // namespace checkbook_testing
