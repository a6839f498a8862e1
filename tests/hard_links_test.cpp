// A data, journal or checkbook file with a second name elsewhere (a hard
// link) is refused like a symbolic link: error 57, the file named, and
// nothing written through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "datadisk/batch.hpp"
#include "datadisk/file_names.hpp"
#include "platform/scripted_console.hpp"
#include "pwtool/run.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"
#include "support/setup_run.hpp"

using namespace platform;
using datadisk::Bytes;
using testing_support::DriveFolder;
namespace fs = std::filesystem;

namespace {

// Read through the outside name, this shows what was written through the inside one, since both
// names stand for the same file.
Bytes contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// What a run said about the linked file, on screen or standard error.
struct Said {
  // True when the run reported the error itself: the title on the screen, or error 57 with a
  // failing status from pwtool.
  bool device_io_error = false;
  std::string lines;
};

// The screen shows only the kind of error; the file's name is looked for in the lines the console
// was told.
Said told_by(const ScriptedConsole& c) {
  Said s{c.screen().dump().find("Device I/O Error") != std::string::npos, ""};
  for (const std::string& line : c.told()) s.lines += line + "\n";
  return s;
}

Said tool(const DriveFolder& d, std::vector<std::string> args) {
  // The drive folder goes in front of the subcommand, so the cases list only what differs between
  // them.
  args.insert(args.begin(), {"--drives", d.root().string()});
  std::ostringstream out, err;
  int status = pwtool::run(args, out, err);
  // Both streams are searched, so it does not matter which of them carries the message. The number
  // alone is not enough: the status must be a failure too.
  return {status != 0 && (err.str() + out.str()).find("error 57") != std::string::npos,
          err.str() + out.str()};
}

Said main_run(const DriveFolder& d, const std::string& keys) {
  ScriptedConsole c;
  c.type(keys);
  testing_support::run_main(c, d.main_args());
  return told_by(c);
}

Said setup_run(const DriveFolder& d, const std::string& keys) {
  ScriptedConsole c;
  // Goes to the utility's menu first, so a case's keys begin with the choice made there.
  c.type(testing_support::to_utility_menu + keys);
  testing_support::run_setup(c, {"--drives", d.root().string()});
  return told_by(c);
}

}  // namespace

TEST(HardLinks, AFileOfTwoLinksIsRefusedBeforeAnythingIsWritten) {
  const std::string examples = PW_EXAMPLES;
  struct Case {
    const char* what;
    std::string file;
    std::function<Said(const DriveFolder&)> run;
  };
  // Each case gives the one file that gets a second name and a run that has to reach that file.
  const Case cases[] = {
      {"a month loaded", datadisk::file::item_amounts,
       [](const DriveFolder& d) { return main_run(d, " 43\r"); }},
      {"a journal at the start", datadisk::file::journal,
       [](const DriveFolder& d) { return main_run(d, " "); }},
      {"an initialisation", datadisk::file::subaccount_amounts,
       [](const DriveFolder& d) { return setup_run(d, "2\r y\ry\r1990\r"); }},
      {"a transfer", datadisk::file::item_amounts,
       [](const DriveFolder& d) { return setup_run(d, "3\ry\r y\r n\r "); }},
      {"--append", datadisk::file::checkbook_entries,
       [&](const DriveFolder& d) {
         return tool(d, {"checkbook", examples + "/card-2026.csv", "--rules", examples + "/card-rules.toml",
                         "--out", "B", "--append"});
       }},
      {"--show", datadisk::file::checkbook_entries,
       [](const DriveFolder& d) {
         return tool(d, {"checkbook", "--show", "B"});
       }},
      {"--repair", datadisk::file::item_amounts,
       [](const DriveFolder& d) {
         return tool(d, {"check", "--repair", "B"});
       }},
      {"export", datadisk::file::item_names,
       [](const DriveFolder& d) {
         return tool(d, {"export", "B", "--report", "all"});
       }},
  };
  for (const Case& k : cases) {
    DriveFolder d;
    d.init_data_disk('B', "1990");
    // An empty checkbook: a count of 0 and a file without bytes. Both must exist, as a link can be
    // made only to a file that is there.
    d.write('B', datadisk::file::checkbook_pointer, datadisk::encode_pointer_record(0));
    d.write('B', datadisk::file::checkbook_entries, {});
    if (k.file == datadisk::file::journal) {
      datadisk::Batch b;
      // The journal would fill record 1 of the item amounts with 154 bytes of 'x'. If it were
      // applied in spite of the link, the comparison of the item amounts at the end would show it.
      b.write(datadisk::file::item_amounts, 154, 1, Bytes(154, 'x'));
      d.write('B', k.file, datadisk::encode_journal(b));
    }
    // The second name lives outside the drive folder.
    const fs::path inside = d.drive('B') / k.file, outside = d.root() / ("outside-" + k.file);
    // Both names lie under the test's root folder because a hard link cannot cross file systems.
    fs::create_hard_link(inside, outside);
    const Bytes before = contents(outside);
    // Kept separately because in most cases the linked file is another one, and a run might write
    // the amounts before it meets the link.
    const Bytes items = d.read('B', datadisk::file::item_amounts);

    Said said = k.run(d);
    EXPECT_TRUE(said.device_io_error) << k.what << "\n" << said.lines;
    // check names a file it cannot read in its findings, and why.
    const std::string named =
        (std::string(k.what) == "--repair" ? "pwdata3: cannot be read: Device I/O Error (error 57): " : "") +
        inside.string() + " has more than one link";
    EXPECT_NE(said.lines.find(named), std::string::npos) << k.what << "\n" << said.lines;
    EXPECT_EQ(contents(outside), before) << k.what;
    EXPECT_EQ(d.read('B', datadisk::file::item_amounts), items) << k.what;
    // The refused journal must still be there, neither applied nor removed, and no other run may
    // leave one behind.
    EXPECT_EQ(fs::exists(d.drive('B') / datadisk::file::journal), k.file == datadisk::file::journal)
        << k.what;
  }
}
