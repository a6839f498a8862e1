// Work that may take longer than a frame is preceded by showing the screen
// that announces it.
#include <gtest/gtest.h>

#include <filesystem>

#include "datadisk/file_names.hpp"
#include "datadisk/records.hpp"
#include "support/drive_folder.hpp"
#include "support/setup_run.hpp"

using namespace platform;
using testing_support::DriveFolder;
namespace fs = std::filesystem;

TEST(ProgressShown, InitialisationShowsPleaseWaitBeforeItWrites) {
  DriveFolder d;
  ScriptedConsole c;
  int shown_before_writing = 0;
  // The callback runs at each present and looks at the drive at that moment. A wait screen counts
  // only while the year file is still absent, so one shown after the writing leaves the count at
  // 0.
  c.watch_present([&](const Screen& s) {
    if (s.dump().find("INITIALIZING DATA DISK") != std::string::npos &&
        s.dump().find("PLEASE WAIT") != std::string::npos && !fs::exists(d.drive('B') / "year"))
      ++shown_before_writing;
  });
  c.type(testing_support::to_utility_menu + answers({"2", " y", "y", "1990"}));
  testing_support::run_setup(c, {"--drives", d.root().string()});
  EXPECT_EQ(shown_before_writing, 1);
  // Proves that the initialisation went through; otherwise the missing year file above would mean
  // nothing.
  EXPECT_TRUE(fs::exists(d.drive('B') / "year"));
}

TEST(ProgressShown, TransferShowsEachDiskItsCounterAndTheWriteBeforeTheWork) {
  DriveFolder d;
  d.init_data_disk('B', "1987");
  datadisk::Bytes entries;
  for (int i = 0; i < 3; ++i) {
    datadisk::Bytes r = datadisk::encode_ledger_entry({"031587", "0105", 10.0}, 0);
    entries.insert(entries.end(), r.begin(), r.end());
  }
  d.write('B', datadisk::file::checkbook_entries, entries);
  // The pointer has to agree with the three entries just stored.
  d.write('B', datadisk::file::checkbook_pointer, datadisk::encode_pointer_record(3));
  // As long as the file still equals this copy, the transfer has not been written.
  const datadisk::Bytes amounts_before = d.read('B', datadisk::file::item_amounts);
  ScriptedConsole c;
  std::vector<std::string> shown;  // what each present showed, in order
  c.watch_present([&](const Screen& s) {
    std::string dump = s.dump();
    // The counter stands on the processing screen, so its presence decides which of the two names
    // is logged.
    if (dump.find("PROCESSING DATA ON DISK") != std::string::npos)
      shown.push_back(dump.find("RECORD#:") != std::string::npos ? "counter" : "processing");
    if (dump.find("WRITING DATA TO DATA DISK") != std::string::npos &&
        d.read('B', datadisk::file::item_amounts) == amounts_before)
      shown.push_back("writing");
  });
  c.type(testing_support::to_utility_menu + answers({"3", "y", " y", " n"}) + " ");
  testing_support::run_setup(c, {"--drives", d.root().string()});
  // One counter screen for each of the three entries, between the first screen and the write.
  EXPECT_EQ(shown, (std::vector<std::string>{"processing", "counter", "counter", "counter", "writing"}));
  EXPECT_NE(d.read('B', datadisk::file::item_amounts), amounts_before);
}
