// Each statement format through pwtool checkbook and then the utility's
// transfer: the data disk's actual amounts are the statement's.
#include <gtest/gtest.h>

#include <sstream>

#include "datadisk/file_names.hpp"
#include "datadisk/records.hpp"
#include "pwtool/run.hpp"
#include "support/drive_folder.hpp"
#include "support/setup_run.hpp"

using namespace datadisk;
using testing_support::DriveFolder;
using testing_support::run_setup;
using testing_support::to_utility_menu;

namespace {

float actual_item(const DriveFolder& d, int m, int i) {
  Bytes all = d.read('B', file::item_amounts);
  int r = item_record(SheetKind::Actual, m, i);
  return decode_amount(Bytes(all.begin() + (r - 1) * 154, all.begin() + r * 154));
}

struct Item {
  int month, item;
  float amount;
};

struct Format {
  const char* statement;
  std::vector<Item> items;  // every other actual item of these months is 0
};

const Format formats[] = {
    {"checking-2026.ofx", {{1, 1, 2450}, {1, 2, 850}, {1, 17, 850}, {1, 18, 1600}, {3, 5, 42}, {3, 18, -42}}},
    // The card's payment from the current account is left out by a rule.
    {"card-2026.qfx", {{1, 6, 45}, {1, 10, 24}, {1, 17, 69}, {2, 10, -24}, {2, 17, -24}, {2, 18, 24}}},
    // The line of 2025 is not of the data disk's year.
    {"checking-2026.qif", {{1, 1, 2450}, {1, 3, 64}, {1, 5, 3}, {1, 17, 67}, {1, 18, 2383}, {12, 5, 0}}},
    // The returned direct debit undoes the power bill; the pending entry is left out.
    {"giro-camt053.001.02.xml",
     {{3, 1, 2450}, {3, 2, 850}, {3, 3, 0}, {3, 8, 0}, {3, 17, 850}, {3, 18, 1600}}},
    // The booked amount in euro, not the instructed one in francs; the
    // pending bookshop is left out.
    {"giro-camt052.001.13.xml", {{4, 1, 2450}, {4, 6, 45}, {4, 10, 0}, {4, 17, 45}, {4, 18, 2405}}},
    // One booking of two payments, each its own line.
    {"giro-camt054.001.04.xml", {{5, 2, 850}, {5, 3, 64}, {5, 17, 914}, {5, 18, -914}}},
    // Two monthly statements in one archive.
    {"giro-camt053.zip", {{7, 3, 64}, {7, 18, -64}, {8, 5, 42}, {8, 18, -42}}},
    // The pending line without an amount is left out; the last line ends
    // in a quote and no line end.
    {"checking-2026.csv", {{6, 1, 2450}, {6, 2, 850}, {6, 5, 16}, {6, 10, 0}, {6, 17, 866}, {6, 18, 1584}}},
};

}  // namespace

TEST(BankFormatsTransfer, EachFormatBecomesTheYearsActualAmounts) {
  const std::string fixtures = PW_STATEMENT_FIXTURES;
  for (const Format& f : formats) {
    DriveFolder d;
    d.init_data_disk('B', "2026");
    std::ostringstream out, err;
    std::vector<std::string> args = {"--drives",  d.root().string(),
                                     "checkbook", fixtures + "/" + f.statement,
                                     "--rules",   fixtures + "/bank-rules.toml",
                                     "--out",     "B"};
    ASSERT_EQ(pwtool::run(args, out, err), 0) << f.statement << "\n" << err.str();
    platform::ScriptedConsole c;
    c.type(to_utility_menu + "3\ry\r y\r n\r ");
    run_setup(c, {"--drives", d.root().string()});
    ASSERT_EQ(c.screen().text(10, 21, 57), "Your PENNYWORT data disk is now ready") << c.screen().dump();
    for (const Item& i : f.items)
      EXPECT_EQ(actual_item(d, i.month, i.item), i.amount) << f.statement << " " << i.month << "/" << i.item;
  }
}
