/*
 * Spells a finding as one line of text and tells faults from mere notes.
 */
#include "pwtool/disk/finding.hpp"

namespace pwtool {

std::string Finding::line() const {
  std::string where = file;
  if (record > 0) where += " record " + std::to_string(record);
  if (!field.empty()) where += " " + field;
  return (note ? "note: " : "") + where + ": " + text;
}

// An empty list, or one of notes alone, has no faults.
bool has_faults(const std::vector<Finding>& findings) {
  for (const Finding& f : findings)
    if (!f.note) return true;
  return false;
}

}  // namespace pwtool
