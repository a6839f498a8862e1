/*
 * Describes in lines of text how one set of data files differs from another. change_lines goes
 * file by file and compares only those present in `after`; years, names and checkbook counts
 * become lines directly. Changes to amounts are first collected by sheet, month and item in one
 * ordered map, so that an item's own changes and those of its sub-accounts end up on the same
 * line.
 */
#include "pwtool/history/change_words.hpp"

#include <cstdio>
#include <optional>

#include "budget/index.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/record_layout.hpp"
#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

using datadisk::Bytes;
using datadisk::SheetKind;

std::optional<Bytes> record_of(const Bytes& file, int length, int record) {
  // Records count from 1: with a length of 10, record 3 is bytes 20 to 29. A file too short to
  // hold the whole record gives nullopt, not a partial record.
  std::size_t at = static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(length);
  if (at + static_cast<std::size_t>(length) > file.size()) return std::nullopt;
  return Bytes(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at) + length);
}

std::string amount_text(float amount) {
  char text[32];
  // Nine significant digits are enough to tell any two floats apart, so two amounts that differ
  // never print alike.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(amount));
  return text;
}

// The defaulted comparison goes by the members in this order, which makes it the order of the
// report: by sheet, then month, then item.
struct Place {
  SheetKind kind;
  int month, item;
  auto operator<=>(const Place&) const = default;
};

const Bytes& file_in(const std::map<std::string, Bytes>& files, const std::string& name) {
  // A missing file reads as an empty one. The shared empty object lets the function return a
  // reference in either case.
  static const Bytes none;
  auto it = files.find(name);
  return it == files.end() ? none : it->second;
}

// Each amount record's sheet, month and item (or category, for a line).
template <typename RecordOf>
std::map<int, Place> places(int items, RecordOf record_of_place) {
  // The callback decides which records belong to a place: one for an item, several for a
  // category's lines.
  std::map<int, Place> out;
  for (SheetKind kind : {SheetKind::Budget, SheetKind::Actual})
    for (int m = 1; m <= datadisk::month_count; ++m)
      for (int i = 1; i <= items; ++i) record_of_place(out, kind, m, i);
  return out;
}

void amount_parts(std::map<Place, std::vector<std::string>>& parts, const Bytes& now, const Bytes& after) {
  // Built on the first call and kept, since the layout doesn't depend on the files.
  static const std::map<int, Place> items =
      places(datadisk::item_count, [](std::map<int, Place>& out, SheetKind k, int m, int i) {
        out[datadisk::item_record(k, m, i)] = Place{k, m, i};
      });
  for (const auto& [record, place] : items) {
    datadisk::ItemRecord a = datadisk::decode_item_record(record_of(now, datadisk::item_record_length, record));
    datadisk::ItemRecord b = datadisk::decode_item_record(record_of(after, datadisk::item_record_length, record));
    // This makes an entry even when nothing changed; change_lines skips the empty ones.
    std::vector<std::string>& p = parts[place];
    if (a.amount != b.amount) p.push_back(amount_text(a.amount) + " -> " + amount_text(b.amount));
    if (a.comment != b.comment) p.push_back("comment");
    if (a.remarks != b.remarks) p.push_back("remarks");
  }
}

void line_parts(std::map<Place, std::vector<std::string>>& parts, const Bytes& now, const Bytes& after) {
  static const std::map<int, Place> lines =
      places(datadisk::category_count, [](std::map<int, Place>& out, SheetKind k, int m, int c) {
        // All of a category's lines map to the same place, so their changes are reported together.
        for (int s = 1; s <= datadisk::subaccounts_per_category; ++s)
          out[datadisk::subaccount_record(k, m, c, s)] = Place{k, m, c};
      });
  for (const auto& [record, place] : lines) {
    std::vector<std::string>& p = parts[place];
    // Compared as raw bytes, with no amounts given. A record present on one side only counts as a
    // change, one absent from both does not. The search keeps the word from being repeated when
    // several lines of a category changed.
    if (record_of(now, datadisk::amount_record_length, record) !=
            record_of(after, datadisk::amount_record_length, record) &&
        std::find(p.begin(), p.end(), "sub-accounts") == p.end())
      p.push_back("sub-accounts");
  }
}

void name_lines(std::vector<std::string>& lines, const Bytes& now, const Bytes& after, int count, int length,
                const std::string& what) {
  Utf8Text utf8;
  for (int r = 1; r <= count; ++r) {
    // Trailing padding is trimmed before the comparison, so a change in padding alone gives no
    // line. The conversion to UTF-8 is only for the text shown.
    std::string a = trim_right(datadisk::decode_text(record_of(now, length, r), static_cast<std::size_t>(length)));
    std::string b = trim_right(datadisk::decode_text(record_of(after, length, r), static_cast<std::size_t>(length)));
    if (a != b) lines.push_back("names: " + what + " " + std::to_string(r) + " " + utf8(a) + " -> " + utf8(b));
  }
}

}  // namespace

std::vector<std::string> change_lines(const std::map<std::string, Bytes>& now,
                                      const std::map<std::string, Bytes>& after, const budget::NameTables& names) {
  namespace file = datadisk::file;
  std::vector<std::string> lines;
  Utf8Text utf8;
  // A file not in `after` counts as unchanged, whereas one missing only from `now` is compared as
  // empty.
  auto differs = [&](const std::string& name) { return after.contains(name) && file_in(now, name) != file_in(after, name); };
  if (differs(file::year))
    lines.push_back("year: " + datadisk::decode_text(record_of(file_in(now, file::year), datadisk::year_length, 1), 4) +
                    " -> " + datadisk::decode_text(record_of(file_in(after, file::year), datadisk::year_length, 1), 4));
  if (differs(file::item_names))
    name_lines(lines, file_in(now, file::item_names), file_in(after, file::item_names), datadisk::item_count,
               datadisk::item_name_length, "item");
  if (differs(file::subaccount_names))
    name_lines(lines, file_in(now, file::subaccount_names), file_in(after, file::subaccount_names),
               datadisk::subaccount_count, datadisk::subaccount_name_length, "sub-account");
  std::map<Place, std::vector<std::string>> parts;
  // Done before the sub-accounts, so that an item's own changes stand first in its line.
  if (differs(file::item_amounts)) amount_parts(parts, file_in(now, file::item_amounts), file_in(after, file::item_amounts));
  if (differs(file::subaccount_amounts))
    line_parts(parts, file_in(now, file::subaccount_amounts), file_in(after, file::subaccount_amounts));
  for (const auto& [place, p] : parts) {
    if (p.empty()) continue;
    // Gives, for example, "budget month 3, NAME: 10 -> 12, comment", where NAME is the item's name
    // from `names`.
    std::string line = std::string(place.kind == SheetKind::Budget ? "budget" : "actual") + " month " +
                       std::to_string(place.month) + ", " + utf8(trim_right(names.item_names[budget::at(place.item)])) + ":";
    for (std::size_t k = 0; k < p.size(); ++k) line += (k == 0 ? " " : ", ") + p[k];
    lines.push_back(line);
  }
  // Either file is enough to give a line. If entries were altered but none added or removed, both
  // counts are the same, as in "5 entries -> 5".
  if (differs(file::checkbook_pointer) || differs(file::checkbook_entries)) {
    int a = datadisk::decode_pointer_count(record_of(file_in(now, file::checkbook_pointer), datadisk::pointer_record_length, 1));
    int b = datadisk::decode_pointer_count(record_of(file_in(after, file::checkbook_pointer), datadisk::pointer_record_length, 1));
    lines.push_back("checkbook: " + std::to_string(a) + " entries -> " + std::to_string(b));
  }
  // Also reached when files differ only in bytes that no line reports, such as padding, so the
  // result is never empty.
  if (lines.empty()) lines.push_back("unchanged");
  return lines;
}

}  // namespace pwtool
