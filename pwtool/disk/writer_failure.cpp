/*
 * Words the disk errors of writing commands and settles how a failed commit ends: an exception
 * when nothing was written, a line on standard error and false when the journal already holds the
 * change.
 */
#include "pwtool/disk/writer_failure.hpp"

#include "datadisk/error_messages.hpp"

namespace pwtool {

std::string what_failed(const datadisk::DiskError& e) {
  std::optional<std::string> name = datadisk::error_message_for(e.code());
  // A code without a name reads "error (error N)", and an empty detail adds no colon.
  std::string text = (name ? *name : "error") + " (error " + std::to_string(e.code()) + ")";
  if (!e.detail().empty()) text += ": " + e.detail();
  return text;
}

bool commit_said(ToolContext& ctx, NamedDisk& hold, const datadisk::Batch& batch, int reference) {
  try {
    hold.commit(batch, reference);
    return true;
  } catch (const datadisk::BatchError& e) {
    const std::string where =
        hold.folder() + ": " + (e.file().empty() ? "the folder itself" : e.file()) + ": " + what_failed(e);
    // A refused file says for itself that nothing was written.
    const std::string outcome = e.committed() ? saved_in_journal : nothing_written;
    const std::string line = e.detail().ends_with(outcome) ? where : where + "; " + outcome;
    if (!e.committed()) throw ToolError{line};
    ctx.err << "pwtool: " << line << "\n";
    return false;
  }
}

}  // namespace pwtool
