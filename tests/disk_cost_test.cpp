#include <gtest/gtest.h>

#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "platform/scripted_console.hpp"
#include "support/main_run.hpp"

using namespace platform;
using testing_support::lay_memory_drives;
using testing_support::run_main;

TEST(DiskCost, EachFileIsOpenedOncePerLoadAndAMonthSaveCostsFiveFsyncs) {
  datadisk::MemoryFileOps memory;
  lay_memory_drives(memory);
  datadisk::FaultyFileOps counted(memory);
  const std::vector<std::string> args = {"A", "B", "--drives", "/drives"};

  ScriptedConsole start;
  start.type(" ");
  run_main(start, args, counted);
  EXPECT_EQ(start.screen().text(3, 34, 42), "MAIN MENU") << start.screen().dump();
  for (const std::string& f : {datadisk::file::year, datadisk::file::item_names,
                               datadisk::file::subaccount_names, datadisk::file::journal})
    EXPECT_EQ(counted.opens_of(f), 1) << f;
  EXPECT_EQ(counted.fsyncs(), 0);

  // Actual March loaded; then loaded, one line changed and the month saved.
  const auto load = [](ScriptedConsole& c) -> ScriptedConsole& {
    return c.type(answers({" 43", ""})).type("xc");
  };
  counted.reset();
  ScriptedConsole loaded;
  run_main(load(loaded), args, counted);
  EXPECT_NE(loaded.screen().dump().find("Actual Expense Detail  March 1987"), std::string::npos);
  EXPECT_EQ(counted.opens_of(datadisk::file::item_amounts), 1);
  EXPECT_EQ(counted.opens_of(datadisk::file::subaccount_amounts), 1);
  EXPECT_EQ(counted.fsyncs(), 0);

  counted.reset();
  ScriptedConsole saved;
  load(saved).press(key::f(9)).type(answers({"100"})).press(key::esc).press(key::enter).press(key::esc);
  run_main(saved, args, counted);
  EXPECT_EQ(saved.screen().text(3, 34, 42), "MAIN MENU") << saved.screen().dump();
  // Journal, folder, pwdata3, pwdata4, folder after the journal is removed.
  EXPECT_EQ(counted.fsyncs(), 5);
  EXPECT_EQ(counted.opens_of(datadisk::file::item_amounts), 2);  // the load, the save
  EXPECT_EQ(counted.opens_of(datadisk::file::subaccount_amounts), 2);
}
