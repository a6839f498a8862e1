/*
 * Gives a test its own temporary folder, runs pwtool in-process on it and decodes the checkbook
 * files the run left there. A test puts its statements and rules in a Workspace, passes their
 * paths to the tool helper, then looks at the status, the two output texts and the entries. The
 * folder lives as long as the Workspace.
 */
#pragma once
// Test helpers: a fresh folder of statements and rules, and pwtool run on it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "datadisk/records.hpp"
#include "pwtool/run.hpp"

namespace checkbook_testing {

namespace fs = std::filesystem;
using datadisk::Bytes;

struct Outcome {
  int status;
  std::string out, err;
};

// A test can pass its own FileOps in place of the real one.
inline Outcome tool(const std::vector<std::string>& args,
                    datadisk::FileOps& ops = datadisk::real_file_ops()) {
  std::ostringstream out, err;
  int status = pwtool::run(args, out, err, ops);
  return {status, out.str(), err.str()};
}

// A fresh folder for statements, rules and the checkbook folder "cb".
class Workspace {
 public:
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "pwtool-checkbook-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable string.
    root_ = mkdtemp(pattern.data());
    fs::create_directory(root_ / "cb");
  }
  ~Workspace() { fs::remove_all(root_); }
  // A copy would delete the same folder a second time.
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  std::string put(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(root_ / name, std::ios::binary) << text;
    return path(name);
  }
  std::string path(const std::string& name) const { return (root_ / name).string(); }
  std::string cb() const { return path("cb"); }
  // A file that cannot be opened reads as empty.
  Bytes read(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return fs::exists(root_ / name); }

 private:
  fs::path root_;
};

inline int pointer_count(const Workspace& w) { return datadisk::decode_pointer_count(w.read("cb/pointer")); }

inline std::vector<datadisk::LedgerEntry> entries_of(const Bytes& all) {
  std::vector<datadisk::LedgerEntry> out;
  // A rest shorter than 61 bytes is ignored: 130 bytes give two entries.
  for (std::size_t at = 0; at + 61 <= all.size(); at += 61)
    out.push_back(*datadisk::decode_ledger_entry(
        Bytes(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + 61))));
  return out;
}

inline std::vector<datadisk::LedgerEntry> entries(const Workspace& w) {
  return entries_of(w.read("cb/lkdata"));
}

}  // namespace checkbook_testing
