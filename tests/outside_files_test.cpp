/*
 * Checks that the main and setup programs refuse a data-disk file that is a symbolic link or a
 * FIFO: they show the Device I/O Error screen, name the file in a message and leave a link's
 * target alone. plant_link swaps a file on drive B for a link to a file outside the drive, a
 * scripted run meets it, and OutsideFile rereads the target to see whether it was written through.
 * The FIFO cases run under a time limit because a blocking open would never return.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "datadisk/batch.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/timed_child.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"
#include "support/setup_run.hpp"

using namespace platform;
using datadisk::Bytes;
using testing_support::DriveFolder;
using testing_support::run_main;
using testing_support::run_setup;
using testing_support::to_utility_menu;
namespace fs = std::filesystem;

namespace {

bool shows_device_io_error(const ScriptedConsole& c) {
  return c.screen().text(6).find(" Device I/O Error ") != std::string::npos &&
         c.screen().text(20, 17, 61) == "CORRECT CONDITION AND PRESS ANY KEY TO RESUME";
}

// The path looked for is the one on the drive, not the link's target, so the message has to name
// the file under its data-disk name.
bool told_about(const ScriptedConsole& c, const fs::path& file) {
  for (const std::string& line : c.told())
    if (line.find(file.string() + " is not a regular file") != std::string::npos) return true;
  return false;
}

// A file that cannot be opened yields empty bytes, so a deleted outside file also counts as
// changed unless it was empty.
Bytes contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A file outside the drive folder that a prepared disk points at.
struct OutsideFile {
  fs::path path;
  Bytes bytes;
  bool unchanged() const { return contents(path) == bytes; }
};

OutsideFile plant_link(const DriveFolder& d, const std::string& name, const Bytes& bytes) {
  OutsideFile f{d.root() / ("outside-" + name), bytes};
  std::ofstream(f.path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  // create_symlink fails on a name that is taken, while remove accepts one that is absent.
  fs::remove(d.drive('B') / name);
  fs::create_symlink(f.path, d.drive('B') / name);
  return f;
}

}  // namespace

TEST(OutsideFiles, ALinkAsAMonthFileIsRefusedWhenTheMonthIsLoaded) {
  DriveFolder d;
  d.init_data_disk();
  // The link leads to a valid copy of the month, so only the kind of file can cause the refusal,
  // not its contents.
  OutsideFile outside = plant_link(d, "pwdata3", d.read('B', "pwdata3"));
  ScriptedConsole c;
  c.type(answers({" 43"}));  // actual March
  run_main(c, d.main_args());
  EXPECT_TRUE(shows_device_io_error(c)) << c.screen().dump();
  EXPECT_TRUE(told_about(c, d.drive('B') / "pwdata3"));
  EXPECT_TRUE(outside.unchanged());
  EXPECT_FALSE(fs::exists(d.drive('B') / datadisk::file::journal));
}

TEST(OutsideFiles, AJournalThatIsALinkIsLeftUnappliedAndNeverWritten) {
  DriveFolder d;
  d.init_data_disk();
  Bytes pwdata3 = d.read('B', "pwdata3");
  datadisk::Batch b;
  // The journal is well formed: if the link were followed, this write of x bytes would be applied
  // to the item amounts.
  b.write(datadisk::file::item_amounts, 154, 1, Bytes(154, 'x'));
  OutsideFile outside = plant_link(d, "pwjrnl", datadisk::encode_journal(b));
  ScriptedConsole c;
  c.type(" ");
  run_main(c, d.main_args());
  EXPECT_TRUE(shows_device_io_error(c)) << c.screen().dump();
  EXPECT_TRUE(told_about(c, d.drive('B') / "pwjrnl"));
  EXPECT_NE(c.told().at(0).find("left unapplied"), std::string::npos) << c.told().at(0);
  EXPECT_EQ(d.read('B', "pwdata3"), pwdata3);
  EXPECT_TRUE(fs::is_symlink(d.drive('B') / "pwjrnl"));
  EXPECT_TRUE(outside.unchanged());

  // The utility's initialisation writes a journal: not through the link either.
  ScriptedConsole setup;
  setup.type(to_utility_menu + answers({"2", " y", "y", "1990"}));
  run_setup(setup, {"--drives", d.root().string()});
  EXPECT_TRUE(shows_device_io_error(setup)) << setup.screen().dump();
  EXPECT_TRUE(outside.unchanged());
  // Still the year of the prepared disk, not the 1990 just typed.
  EXPECT_EQ(d.read('B', "year"), (Bytes{'1', '9', '8', '7'}));
}

TEST(OutsideFiles, AFifoAsTheYearOrTheCheckbookIsAnErrorAtOnce) {
  struct Case {
    const char* file;
    std::function<int(const DriveFolder&)> run;
  };
  const Case cases[] = {
      {"year",
       [](const DriveFolder& d) {
         ScriptedConsole c;
         c.type(" ");
         run_main(c, d.main_args());
         return shows_device_io_error(c) && told_about(c, d.drive('B') / "year") ? 0 : 1;
       }},
      {"lkdata",
       [](const DriveFolder& d) {
         ScriptedConsole c;
         c.type(to_utility_menu + answers({"3", "y", " y"}) + " ");
         run_setup(c, {"--drives", d.root().string()});
         return shows_device_io_error(c) && told_about(c, d.drive('B') / "lkdata") ? 0 : 1;
       }},
  };
  for (const Case& k : cases) {
    DriveFolder d;
    d.init_data_disk();
    fs::remove(d.drive('B') / k.file);
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here.
    ASSERT_EQ(mkfifo((d.drive('B') / k.file).c_str(), 0644), 0);
    // A second is plenty; a hang is a failure, not a stuck test.
    EXPECT_EQ(datadisk::result_within(5, [&] { return k.run(d); }), 0) << k.file;
  }
}
