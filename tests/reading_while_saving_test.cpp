// pwtool's exports while the main program, holding the disk, saves a month:
// an export at any call of the main program's run shows the whole old or
// the whole new month, or names the program whose save it found unfinished.
#include <gtest/gtest.h>

#include <sstream>

#include "datadisk/memory_file_ops.hpp"
#include "platform/scripted_console.hpp"
#include "pwtool/run.hpp"
#include "support/main_run.hpp"
#include "support/tool_run.hpp"

using namespace platform;

namespace {

using Export = pwtool_testing::Outcome;

Export export_all(datadisk::FileOps& ops) {
  return pwtool_testing::run_tool({"--drives", "/drives", "export", "B", "--report", "all", "--format", "csv"},
                                  ops);
}

// Actual March loaded, one line changed, the month saved by Esc.
void save_march(ScriptedConsole& c) {
  c.type(" 43\r\rxc").press(key::f(9)).type("100\r").press(key::esc).type("\r").press(key::esc);
}

}  // namespace

TEST(ReadingWhileSaving, AnExportAtAnyCallOfAMonthSaveIsTheWholeOldOrTheWholeNewMonth) {
  datadisk::MemoryFileOps before;
  testing_support::lay_memory_drives(before);
  const Export whole_old = export_all(before);
  datadisk::MemoryFileOps after;
  testing_support::lay_memory_drives(after);
  datadisk::FaultyFileOps counted(after);
  ScriptedConsole plain;
  save_march(plain);
  testing_support::run_main(plain, {"A", "B", "--drives", "/drives"}, counted);
  const Export whole_new = export_all(after);
  ASSERT_EQ(whole_old.status, 0);
  ASSERT_EQ(whole_new.status, 0);
  ASSERT_NE(whole_old.out, whole_new.out);

  // From the main menu on: before it every export is the old month.
  datadisk::MemoryFileOps started;
  testing_support::lay_memory_drives(started);
  datadisk::FaultyFileOps start_calls(started);
  ScriptedConsole start;
  start.type(" ");
  testing_support::run_main(start, {"A", "B", "--drives", "/drives"}, start_calls);

  int olds = 0, news = 0, unfinished = 0;
  for (int k = start_calls.calls(); k <= counted.calls(); ++k) {
    datadisk::MemoryFileOps memory;
    testing_support::lay_memory_drives(memory);
    datadisk::FaultyFileOps ops(memory);
    Export seen;
    ops.before_call(k, [&] { seen = export_all(memory); });
    ScriptedConsole c;
    save_march(c);
    testing_support::run_main(c, {"A", "B", "--drives", "/drives"}, ops);
    if (seen == whole_old) {
      ++olds;
    } else if (seen == whole_new) {
      ++news;
    } else if (seen.status == 2 && seen.out.empty() &&
               seen.err.rfind("pwtool: Device Unavailable (error 68): /drives/B: a save by descriptor ", 0) ==
                   0) {
      ++unfinished;  // the journal was there all the time the reader waited
    } else {
      ADD_FAILURE() << "an export at call " << k << " of the run:\n" << seen.out << seen.err;
    }
  }
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
  EXPECT_GT(unfinished, 0);
}
