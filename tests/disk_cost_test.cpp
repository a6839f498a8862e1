/*
 * Counts how often the programs open, read and sync the disk's files, by placing a FaultyFileOps
 * with no fault set between them and drives held in memory. The first test plays three sessions on
 * the same drives and resets the counter before the second and third, so each set of counts stands
 * alone. The second gives each keyboard script fresh drives, then lays a checkbook disk filled to
 * its limit and runs the transfer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "platform/scripted_console.hpp"
#include "support/main_run.hpp"
#include "support/setup_run.hpp"

using namespace platform;
using testing_support::lay_memory_drives;
using testing_support::run_main;
namespace file = datadisk::file;

TEST(DiskCost, EachFileIsOpenedOncePerLoadAndAMonthSaveCostsSixFsyncs) {
  datadisk::MemoryFileOps memory;
  lay_memory_drives(memory);
  datadisk::FaultyFileOps counted(memory);
  const std::vector<std::string> args = {"A", "B", "--drives", "/drives"};

  ScriptedConsole start;
  start.type(" ");
  run_main(start, args, counted);
  // The screen is checked beside the counts: a session that stopped early would also touch few
  // files.
  EXPECT_EQ(start.screen().text(3, 34, 42), "MAIN MENU") << start.screen().dump();
  for (const std::string& f : {datadisk::file::year, datadisk::file::item_names,
                               datadisk::file::subaccount_names, datadisk::file::journal})
    EXPECT_EQ(counted.opens_of(f), 1) << f;
  EXPECT_EQ(counted.fsyncs(), 0);

  // Actual March loaded; then loaded, one line changed and the month saved.
  const auto load = [](ScriptedConsole& c) -> ScriptedConsole& {
    // Hands the console back, so the saving session can append its keys to the same loading
    // sequence.
    return c.type(answers({" 43", ""})).type("xc");
  };
  counted.reset();
  ScriptedConsole loaded;
  run_main(load(loaded), args, counted);
  EXPECT_NE(loaded.screen().dump().find("Actual Expense Detail  March 1987"), std::string::npos);
  EXPECT_EQ(counted.opens_of(datadisk::file::item_amounts), 1);
  EXPECT_EQ(counted.opens_of(datadisk::file::subaccount_amounts), 1);
  EXPECT_EQ(counted.fsyncs(), 0);

  // The program is started afresh for this session, so the counts below include loading the month
  // again as well as saving it.
  counted.reset();
  ScriptedConsole saved;
  load(saved).press(key::f(9)).type(answers({"100"})).press(key::esc).press(key::enter).press(key::esc);
  run_main(saved, args, counted);
  EXPECT_EQ(saved.screen().text(3, 34, 42), "MAIN MENU") << saved.screen().dump();
  // The history, then journal, folder, pwdata3, pwdata4, folder after the
  // journal is removed: one fsync more than the save alone.
  EXPECT_EQ(counted.fsyncs(), 6);
  EXPECT_EQ(counted.opens_of(datadisk::file::item_amounts), 2);  // the load, the save
  EXPECT_EQ(counted.opens_of(datadisk::file::subaccount_amounts), 2);
}

// Each record file is read in one call per load, report, chart and transfer;
// the records then come from memory.
TEST(DiskCost, EachRecordFileIsReadInOneCallPerScreen) {
  // item_reads is the expected number of reads of the item amounts file, line_reads that of the
  // sub-account amounts file.
  struct Case {
    const char* what;
    std::function<void(ScriptedConsole&)> keys;
    int item_reads, line_reads;
  };
  const Case cases[] = {
      {"the start", [](ScriptedConsole& c) { c.type(" "); }, 0, 0},
      {"a month loaded and saved",
       [](ScriptedConsole& c) {
         // The save opens both amounts files a second time, as the test above counts, yet the
         // reads stay at 1: the save does not read the records again.
         c.type(" 43\r\rxc").press(key::f(9)).type("100\r").press(key::esc).type("\r").press(key::esc);
       },
       1, 1},
      {"the monthly report and a category's sub-accounts",
       [](ScriptedConsole& c) {
         c.type(" 51-12\r").press(key::down).press(key::down).press(key::f(9)).type("x");
       },
       1, 1},
      {"an item through the year and a sub-account's table", [](ScriptedConsole& c) { c.type(" 62\ry1\r"); },
       1, 1},
      // Its scale looks at the total expense too.
      {"a bar chart", [](ScriptedConsole& c) { c.type(" 72\r"); }, 1, 0},
  };
  // Drives, counter and console are new in each round, so no case sees an amount saved or a read
  // counted by another.
  for (const Case& k : cases) {
    datadisk::MemoryFileOps memory;
    lay_memory_drives(memory);
    datadisk::FaultyFileOps counted(memory);
    ScriptedConsole c;
    k.keys(c);
    run_main(c, {"A", "B", "--drives", "/drives"}, counted);
    EXPECT_EQ(counted.reads_of(file::item_amounts), k.item_reads) << k.what << "\n" << c.screen().dump();
    EXPECT_EQ(counted.reads_of(file::subaccount_amounts), k.line_reads) << k.what;
    for (const std::string& f : {file::year, file::item_names, file::subaccount_names})
      EXPECT_EQ(counted.reads_of(f), 1) << k.what << " " << f;
  }

  // A transfer of a full checkbook disk.
  datadisk::MemoryFileOps memory;
  lay_memory_drives(memory);
  datadisk::LedgerEntry entry{"030187", "0201", 12.5, std::string(30, ' ')};
  datadisk::Bytes entries;
  // The records are all alike, as only their number matters here: reading one record per call
  // would show up as largest_entry_count reads.
  for (int r = 0; r < datadisk::largest_entry_count; ++r) {
    datadisk::Bytes one = datadisk::encode_ledger_entry(entry, 0);
    entries.insert(entries.end(), one.begin(), one.end());
  }
  memory.put("/drives/B/" + file::checkbook_entries, entries);
  // The pointer record has to give the same count as the records laid above. Both files are put
  // straight into memory, before the counter exists, so laying them is not counted.
  memory.put("/drives/B/" + file::checkbook_pointer,
             datadisk::encode_pointer_record(datadisk::largest_entry_count));
  datadisk::FaultyFileOps counted(memory);
  ScriptedConsole c;
  c.type(testing_support::to_utility_menu + "3\ry\r y\r n\r ");
  testing_support::run_setup(c, {"--drives", "/drives"}, counted);
  EXPECT_NE(c.screen().dump().find("is now ready"), std::string::npos) << c.screen().dump();
  for (const std::string& f : {file::checkbook_entries, file::checkbook_pointer})
    EXPECT_EQ(counted.reads_of(f), 1) << f;
  EXPECT_EQ(counted.reads_of(file::year), 2);  // once more for the history: a sample disk keeps none
}
