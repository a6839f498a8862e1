#pragma once
#include <string>

#include "datadisk/batch.hpp"
#include "datadisk/disk_error.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// A disk error as the writers' messages say it: its name, its number and
// what it names.
std::string what_failed(const datadisk::DiskError& e);

inline constexpr const char* nothing_written = "nothing was written";
inline constexpr const char* saved_in_journal =
    "the change is saved in the journal and will be completed on the next use";

// Commits `batch` to the disk held by `hold`. A failure before the commit
// point is a ToolError naming the folder and the file, and saying that
// nothing was written. One after it has lost nothing: the journal holds the
// change, which a line on standard error says, and the command goes on as
// one that saved. Whether the change landed in place.
bool commit_said(ToolContext& ctx, NamedDisk& hold, const datadisk::Batch& batch, int reference);

// Runs a writer's `body`: any other disk error in it (a read, the lock) is a
// ToolError naming the folder and saying that nothing was written.
template <typename Body>
void writing_to(const NamedDisk& hold, Body body) {
  try {
    body();
  } catch (const datadisk::DiskError& e) {
    throw ToolError{hold.folder() + ": " + what_failed(e) + "; " + nothing_written};
  }
}

}  // namespace pwtool
