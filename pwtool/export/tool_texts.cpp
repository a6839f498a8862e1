/*
 * Fills the texts once, in the constructor: the names and year are read from the disk, the labels
 * and month names made without it.
 */
#include "pwtool/export/tool_texts.hpp"

#include "budget/index.hpp"
#include "pwtool/disk/file_survey.hpp"
#include "pwtool/export/month_names.hpp"

namespace pwtool {

namespace {

constexpr int ref_names_lines = 9401;
constexpr int ref_names_items = 9402;

}  // namespace

ToolTexts::ToolTexts(datadisk::DataDisk& disk) {
  budget::load_names(disk, names, ref_names_lines, ref_names_items);
  for (int i = 1; i <= budget::item_count; ++i) {
    // The number to two places and a blank.
    std::string n = std::to_string(i);
    // 7 becomes " 7 " and 12 becomes "12 "; numbers must stay within two digits.
    item_labels[budget::at(i)] = std::string(2 - n.size(), ' ') + n + " ";
  }
  for (int m = 1; m <= budget::month_count; ++m)
    month_names[budget::at(m)] = pwtool::month_names[budget::at(m)];
  year = stored_year_text(disk);
}

}  // namespace pwtool
