#include "pwtool/export/sheet_names.hpp"

#include <gtest/gtest.h>

#include <map>

using pwtool::item_sheet_names;
using pwtool::quoted_sheet;

namespace {

std::vector<std::string> eighteen(const std::map<std::size_t, std::string>& named) {
  std::vector<std::string> names;
  for (std::size_t k = 1; k <= 18; ++k)
    names.push_back(named.count(k) ? named.at(k) : "Item" + std::to_string(k));
  return names;
}

TEST(SheetNames, AreWhatSpreadsheetsAcceptAndUniqueIgnoringCase) {
  struct Case {
    std::map<std::size_t, std::string> stored;
    std::map<std::size_t, std::string> sheet;
  };
  const Case cases[] = {
      // Clashes are told apart by the items' numbers, whatever their case.
      {{{2, "Rent   "}, {13, "RENT"}}, {{2, "2 Rent"}, {13, "13 RENT"}}},
      {{{9, "Caf\x82"}, {10, "CAF\x90"}}, {{9, "9 Caf\xC3\xA9"}, {10, "10 CAF\xC3\x89"}}},
      {{{9, "\xE5"}, {10, "\xE4"}}, {{9, "9 \xCF\x83"}, {10, "10 \xCE\xA3"}}},
      // The fixed sheets' names and "History" are taken.
      {{{1, "year"}, {3, "History"}, {4, "Amounts"}, {5, "Sub-accounts"}},
       {{1, "1 year"}, {3, "3 History"}, {4, "4 Amounts"}, {5, "5 Sub-accounts"}}},
      // What no sheet name may hold, and apostrophes at the ends.
      {{{2, "a/b:c*d?[e]\\"}, {3, "'Quoted'"}, {4, "It's"}}, {{2, "a b c d  e"}, {3, "Quoted"}, {4, "It's"}}},
      {{{2, "   "}, {3, "''"}, {4, "[]"}}, {{2, "Item 2"}, {3, "Item 3"}, {4, "Item 4"}}},
      // A number given to tell two apart may itself clash with a name.
      {{{2, "Rent"}, {5, "Rent"}, {7, "2 Rent"}}, {{2, "2 Rent"}, {5, "5 Rent"}, {7, "7 2 Rent"}}},
      // At most 31 characters, the number kept.
      {{{2, std::string(40, 'x')}, {3, std::string(40, 'x')}},
       {{2, "2 " + std::string(29, 'x')}, {3, "3 " + std::string(29, 'x')}}},
      {{{2, "0012"}, {3, "=1+1"}}, {{2, "0012"}, {3, "=1+1"}}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> names = item_sheet_names(eighteen(c.stored));
    for (const auto& [k, want] : c.sheet) EXPECT_EQ(names[k - 1], want) << c.stored.begin()->second;
  }
}

TEST(SheetNames, AreAlwaysQuotedInFormulas) {
  EXPECT_EQ(quoted_sheet("Rent"), "'Rent'");
  EXPECT_EQ(quoted_sheet("It's"), "'It''s'");
}

}  // namespace
