/*
 * Brings the program into disk errors and checks the error screen, its tones and the restart after
 * a key. Faults come from files removed or overwritten in a real folder, or from a wrapper that
 * fails a chosen operation on an in-memory disk. They are set up before the run, because the space
 * that passes the data-disk prompt starts the reading.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"
#include "pwmain/program.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"

using namespace platform;
using testing_support::DriveFolder;
using testing_support::lay_memory_drives;
using testing_support::run_main;

namespace {

// The tone list is compared as a whole, so this suits runs that go straight from the data-disk
// prompt to the error. A script that opens a month screen first would add tones of its own and
// fail here.
void expect_error_footer(const ScriptedConsole& c) {
  EXPECT_EQ(c.screen().text(20, 17, 61), "CORRECT CONDITION AND PRESS ANY KEY TO RESUME")
      << c.screen().dump();
  EXPECT_EQ(c.tones(), (std::vector<ToneRecord>{{100, 0.5}, {500, 1}}));
  EXPECT_EQ(c.screen().text(1, 29, 42), "THE  PENNYWORT");
}

}  // namespace

TEST(MainErrors, KnownErrorsInWordsOnRowSix) {
  struct Case {
    const char* what;
    std::function<void(DriveFolder&)> prepare;
    // The message is centred with its blanks counted: 16 characters on 80 columns start at (80 -
    // 16) / 2 = 32.
    int column;
    std::string message;
  };
  const Case cases[] = {
      {"no year file", [](DriveFolder& d) { std::filesystem::remove(d.drive('B') / "year"); }, 32,
       " File Not Found "},
      {"empty drive", [](DriveFolder& d) { std::filesystem::remove_all(d.drive('B')); }, 32,
       " Disk Not Ready "},
  };
  for (const Case& k : cases) {
    DriveFolder d;
    d.init_data_disk();
    k.prepare(d);
    ScriptedConsole c;
    c.type(" ");
    EXPECT_EQ(run_main(c, d.main_args()), -1) << k.what;
    EXPECT_EQ(c.screen().text(6, k.column, k.column + static_cast<int>(k.message.size()) - 1), k.message)
        << k.what << c.screen().dump();
    EXPECT_EQ(c.screen().cell(6, k.column).attribute, reverse_video) << k.what;
    // The reverse video must begin at the message's own leading blank, not one cell earlier.
    EXPECT_EQ(c.screen().cell(6, k.column - 1).attribute, normal_video) << k.what;
    expect_error_footer(c);
  }
}

TEST(MainErrors, AKeyRestartsAtTheDataDiskPromptAndTypeAheadIsDiscarded) {
  DriveFolder d;
  d.init_data_disk();
  std::filesystem::remove(d.drive('B') / "year");
  ScriptedConsole c;
  // "x" is typed ahead before the error screen appears: it must not dismiss it.
  c.ahead(" x").type("k");
  EXPECT_EQ(run_main(c, d.main_args()), -1);
  EXPECT_EQ(c.screen().text(10, 22, 57), "Place PENNYWORT data disk in drive B") << c.screen().dump();
  EXPECT_EQ(c.screen().text(1, 1, 10), std::string(10, ' '));  // whole screen cleared
}

TEST(MainErrors, RestartAfterAnErrorReachesAFreshMenu) {
  datadisk::MemoryFileOps memory;
  lay_memory_drives(memory);
  datadisk::FaultyFileOps faulty(memory);
  // The number picks a file operation by its position, so a change in what start-up reads can move
  // the fault to another file. As it strikes once, the keys start, dismiss the error and start
  // again, this time with success.
  faulty.fail_at(11, EIO, false);  // reading the year file at start-up, once
  ScriptedConsole c;
  c.type(" k ");
  EXPECT_EQ(run_main(c, {"A", "B", "--drives", "/drives"}, faulty), -1);
  EXPECT_EQ(c.screen().text(3, 34, 42), "MAIN MENU") << c.screen().dump();
  EXPECT_EQ(c.screen().text(6, 2, 78), std::string(77, ' '));
}

TEST(MainErrors, UnknownCodeShowsItsNumbers) {
  datadisk::MemoryFileOps memory;
  lay_memory_drives(memory);
  datadisk::FaultyFileOps faulty(memory);
  // Permission refused on reading the year file: error 75, not in the table.
  faulty.fail_at(10, EACCES, true);
  ScriptedConsole c;
  c.set_free_memory(61234);
  c.type(" ");
  EXPECT_EQ(run_main(c, {"A", "B", "--drives", "/drives"}, faulty), -1);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(8, 29, 48), "    ERROR CODE:  75 ") << s.dump();
  EXPECT_EQ(s.text(9, 29, 51), "   FREE MEMORY:  61234 ");
  EXPECT_EQ(s.text(10, 29, 44), "REFERENCE CODE: ");
  EXPECT_EQ(s.text(13, 21, 54), "** Look Up BASIC error code  75 **");
  // Row 6 is where known errors are worded, so it must stay blank when the code is shown as a
  // number.
  EXPECT_EQ(s.text(6, 2, 78), std::string(77, ' '));
  expect_error_footer(c);
}

TEST(MainErrors, GarbageAndShortDataFilesNeverCrash) {
  struct Case {
    const char* what;
    // 0 keeps the file's length; other values stand for the length plus one, so 100 gives 99 bytes
    // and 1 gives an empty file.
    std::size_t size;
  };
  for (const Case& k : {Case{"random bytes", 0}, Case{"short files", 100}, Case{"empty files", 1}}) {
    DriveFolder d;
    d.init_data_disk();
    std::uint32_t seed = 12345;
    for (const char* f : {"pwdata1", "pwdata2", "pwdata3", "pwdata4"}) {
      datadisk::Bytes b = d.read('B', f);
      if (k.size != 0) b.resize(k.size - 1);
      // A fixed seed makes the garbage the same on every run. The unsigned product wraps at 32
      // bits, and the top byte is used because the low bits of such a generator repeat quickly.
      for (auto& byte : b) byte = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
      d.write('B', f, b);
    }
    ScriptedConsole c;
    c.screen().set_strict(false);  // garbage may be wider than its column
    // One script has to serve both outcomes. If the save is refused, the final k dismisses the
    // error and leads to the prompt; if it succeeds, the k falls on the menu, which stays.
    c.type(answers({" 41"}))
        .type("c")
        .press(key::f(9))
        .type(answers({"5"}))
        .press(key::esc)
        .press(key::enter)
        .press(key::esc)
        .type("k");
    EXPECT_EQ(run_main(c, d.main_args()), -1) << k.what;
    // Either saved and back at the menu, or refused on the error screen.
    std::string screen = c.screen().dump();
    bool menu = c.screen().text(3, 34, 42) == "MAIN MENU";
    bool prompt = c.screen().text(10, 22, 57) == "Place PENNYWORT data disk in drive B";
    EXPECT_TRUE(menu || prompt) << k.what << "\n" << screen;
  }
}
