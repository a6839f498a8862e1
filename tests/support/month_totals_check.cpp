/*
 * Recomputes each month's derived items from the raw bytes of the item file and compares them with
 * the stored ones. Records are found by number, without a data disk, and the first mismatch ends
 * the search, budget months coming before actual ones.
 */
#include "support/month_totals_check.hpp"

#include "datadisk/file_names.hpp"
#include "datadisk/record_layout.hpp"

namespace testing_support {

namespace {
float amount_of(const datadisk::Bytes& all, datadisk::SheetKind kind, int month, int item) {
  std::size_t start =
      static_cast<std::size_t>(datadisk::item_record(kind, month, item) - 1) * datadisk::item_record_length;
  if (start + 4 > all.size()) return 0;  // a missing record reads as zero
  return datadisk::decode_amount(datadisk::Bytes(all.begin() + static_cast<long>(start),
                                                 all.begin() + static_cast<long>(start + 4)));
}
}  // namespace

std::string month_totals_problem(const datadisk::Bytes& item_amounts) {
  using datadisk::SheetKind;
  for (SheetKind kind : {SheetKind::Budget, SheetKind::Actual})
    for (int m = 1; m <= datadisk::month_count; ++m) {
      float expense = 0;
      // Float addition rounds at each step, so the order and the width of the sum matter to the
      // exact comparison below. With item 2 at 47 and the others at zero, item 17 must hold 47.
      for (int i = 2; i <= datadisk::category_count; ++i) expense += amount_of(item_amounts, kind, m, i);
      float total = amount_of(item_amounts, kind, m, 17);
      float net = amount_of(item_amounts, kind, m, 18);
      float income = amount_of(item_amounts, kind, m, 1);
      std::string where = std::string(kind == SheetKind::Budget ? "budget" : "actual") + " month " +
                          std::to_string(m);
      if (total != expense)
        return where + ": item 17 is " + std::to_string(total) + ", items 2 to 16 sum to " +
               std::to_string(expense);
      // Item 17 has passed its check here, so a mismatch lies in item 18 or item 1. With item 1 at
      // 1000 and item 17 at 47, item 18 must hold 953.
      if (net != income - total)
        return where + ": item 18 is " + std::to_string(net) + ", item 1 less item 17 is " +
               std::to_string(income - total);
    }
  return "";
}

}  // namespace testing_support
