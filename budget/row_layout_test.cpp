#include "budget/row_layout.hpp"

#include <gtest/gtest.h>

using namespace budget;

namespace {

std::string drawn(const std::vector<PlacedCell>& cells) {
  std::string row(80, ' ');
  for (const PlacedCell& c : cells) row.replace(static_cast<std::size_t>(c.column - 1), c.text.size(), c.text);
  return row;
}

}  // namespace

TEST(PercentCell, NumberOrMarkEndingInTheSameColumn) {
  struct Case {
    float p;
    int column;
    std::string text;
  };
  const Case cases[] = {
      {150, 67, " 150.0"},  {0, 34, "   0.0"},     {9999.9f, 67, "9999.9"},  {-999.9f, 67, "-999.9"},
      {10000, 68, "*****"}, {-1000, 68, "*****"},  {9999.96f, 67, "%10000.0"},
  };
  for (const Case& c : cases) {
    RowCell cell = percent_cell(67, c.p);
    if (c.column == 34) cell = percent_cell(34, c.p);
    EXPECT_EQ(cell.column, c.column) << c.p;
    EXPECT_EQ(cell.text, c.text) << c.p;
  }
  EXPECT_EQ(share_cell(34, std::nullopt).column, 35);
}

TEST(RowLayout, WideNumbersPushTheNextCellsRightAndShrinkOnlyWhenTheRowIsFull) {
  struct Case {
    std::vector<RowCell> cells;
    std::string expected;  // columns 1 to 80
  };
  auto row = [](std::initializer_list<std::pair<int, const char*>> texts) {
    std::string r(80, ' ');
    for (auto [column, text] : texts) r.replace(static_cast<std::size_t>(column - 1), std::string(text).size(), text);
    return r;
  };
  const Case cases[] = {
      // Everything fits: each cell at its column, the first one at column 1 too.
      {{text_cell(1, "Total"), amount_cell(20, 5)}, row({{1, "Total"}, {20, "      5"}})},
      {{amount_cell(26, 1200), percent_cell(34, 50), amount_cell(42, 75)},
       row({{26, "   1200"}, {34, "  50.0"}, {42, "     75"}})},
      // A sum of eight digits keeps every digit; the next number shows one blank
      // behind it, and the cells after come back to their columns.
      {{amount_cell(26, 11999988), percent_cell(34, 50), amount_cell(42, 75)},
       row({{26, "%11999988"}, {36, "50.0"}, {42, "     75"}})},
      // A right-aligned number's own leading blanks count as the gap after a text.
      {{text_cell(7, "Total Rent and Lease"), amount_cell(27, 0)}, row({{7, "Total Rent and Lease"}, {33, "0"}})},
      // A number that would pass column 79 takes the short form; the others stay in full.
      {{text_cell(60, "x"), amount_cell(71, 1e12f)}, row({{60, "x"}, {71, "%1.0E+12"}})},
      {{amount_cell(58, 12345678), amount_cell(67, 1e12f)}, row({{58, "%12345678"}, {68, "%1.0E+12"}})},
  };
  for (const Case& c : cases) EXPECT_EQ(drawn(lay_out_row(c.cells)), c.expected);
}

TEST(RowLayout, TheWidestGivesWayFirstAndNothingPassesColumn79) {
  std::vector<RowCell> cells = {text_cell(7, " 2 Housing"), amount_cell(26, 1.7e38f),  share_cell(34, std::nullopt),
                                amount_cell(42, -1.7e38f),   share_cell(50, 1e30f),     amount_cell(58, 3.4e38f),
                                share_cell(67, std::nullopt)};
  std::vector<PlacedCell> placed = lay_out_row(cells);
  for (const PlacedCell& p : placed) EXPECT_LE(p.column + static_cast<int>(p.text.size()) - 1, 79) << p.text;
  EXPECT_EQ(placed[1].text, "%1.7E+38");
  EXPECT_EQ(placed[3].text, "%-1.7E+38");
}

TEST(RowLayout, WhenEveryShortFormIsStillTooWideTheyDropTheirDecimal) {
  // Negative sums near the format's limit and shares a hair below 10000: even
  // with every short form the row would reach column 81.
  std::vector<RowCell> cells = {text_cell(7, " 2 Housing"),     amount_cell(26, -1.7e38f),
                                percent_cell(34, 9999.97f),      amount_cell(42, -1.7e38f),
                                percent_cell(50, 9999.97f),      amount_cell(58, -1.7e38f),
                                percent_cell(67, 9999.97f)};
  std::vector<PlacedCell> placed = lay_out_row(cells);
  for (const PlacedCell& p : placed) EXPECT_LE(p.column + static_cast<int>(p.text.size()) - 1, 79) << p.text;
  EXPECT_EQ(placed[1].text, "%-2E+38");
  EXPECT_EQ(placed[2].text, "%10000.0");  // a percentage keeps its digits while an amount can give way
  EXPECT_EQ(placed[5].text, "%-1.7E+38");
}
