/*
 * Turns the file survey's answers into refusals, so that a command stops with a ToolError before
 * it reads a damaged disk or writes over an existing one.
 */
#include "pwtool/disk/disk_guards.hpp"

#include "pwtool/disk/file_survey.hpp"

namespace pwtool {

void require_sound_disk(NamedDisk& hold) {
  // Tested ahead of the survey so that the message can give the repair command with this disk's
  // name.
  if (has_journal(hold.disk()))
    throw ToolError{hold.name() +
                    ": a save did not finish (a journal is left behind); pwtool check --repair " +
                    hold.name() + " completes it"};
  for (const Finding& f : file_findings(hold.disk()))
    if (!f.note) throw ToolError{hold.name() + ": " + f.line() + " (pwtool check tells more)"};
}

void refuse_a_data_disk(NamedDisk& hold) {
  if (holds_data_disk(hold.disk()))
    throw ToolError{hold.name() + ": already holds a data disk; choose an empty folder"};
}

}  // namespace pwtool
