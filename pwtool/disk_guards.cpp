/*
 * Stops a command whose disk is not fit for it, going by the file survey and throwing ToolError
 * under the name as typed.
 */
#include "pwtool/disk_guards.hpp"

#include "pwtool/file_survey.hpp"

namespace pwtool {

void require_sound_disk(DiskUse& use) {
  if (has_journal(use.disk()))
    throw ToolError{use.name() +
                    ": a save did not finish (a journal is left behind); pwtool check --repair " +
                    use.name() + " completes it"};
  // Notes pass; the first real fault is thrown.
  for (const Finding& f : file_findings(use.disk()))
    if (!f.note) throw ToolError{use.name() + ": " + f.line() + " (pwtool check tells more)"};
}

void refuse_a_data_disk(DiskUse& use) {
  if (holds_data_disk(use.disk()))
    throw ToolError{use.name() + ": already holds a data disk; choose an empty folder"};
}

}  // namespace pwtool
