/*
 * Checks that a data disk held by one user is refused to another, and for how long the main
 * program keeps its own hold. The holder is first a second DataDisk in the test's process, then a
 * forked child, and last the main program itself, probed from its console at each wait for a key.
 * Refusals are read both from the error screen and from the lines the console was told. In the
 * first two tests the hold has to be in place before the refused program starts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "datadisk/data_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"
#include "support/setup_run.hpp"

using namespace platform;
using testing_support::DriveFolder;
using testing_support::run_main;
using testing_support::run_setup;
using testing_support::to_utility_menu;

namespace {

void expect_unavailable(const ScriptedConsole& c, const std::string& what) {
  EXPECT_EQ(c.screen().text(6, 30, 49), " Device Unavailable ") << what << "\n" << c.screen().dump();
  EXPECT_EQ(c.screen().text(20, 17, 61), "CORRECT CONDITION AND PRESS ANY KEY TO RESUME") << what;
}

// The name the system gives this process (its first 15 characters).
std::string own_name() {
  // getline takes off the newline that ends the file, so the name can be compared as it stands.
  std::string name;
  std::getline(std::ifstream("/proc/self/comm"), name);
  return name;
}

// Taken before and after the refused runs, these contents show by plain comparison whether a byte
// was changed.
std::vector<datadisk::Bytes> data_files(const DriveFolder& d) {
  std::vector<datadisk::Bytes> out;
  for (const char* f : {"year", "pwdata1", "pwdata2", "pwdata3", "pwdata4"}) out.push_back(d.read('B', f));
  return out;
}

}  // namespace

TEST(DiskHeld, EveryProgramIsRefusedAtOnceWhileAnotherHoldsTheDisk) {
  DriveFolder d;
  d.init_data_disk();
  std::vector<datadisk::Bytes> before = data_files(d);
  datadisk::DataDisk other(datadisk::real_file_ops(), d.drive('B').string());
  other.hold(0);  // the program that uses the disk now
  // The comparisons below are by prefix and stop after the process number; the name in brackets is
  // checked in the next test.
  std::string told = d.drive('B').string() + " is in use by process " + std::to_string(getpid());

  ScriptedConsole main;
  main.type(" ");
  EXPECT_EQ(run_main(main, d.main_args()), -1);
  expect_unavailable(main, "pwmain");
  ASSERT_EQ(main.told().size(), 1u);
  EXPECT_EQ(main.told()[0].rfind("pwmain: " + told, 0), 0u) << main.told()[0];

  const std::string refused[] = {answers({"3", "y"}) + " ",
                                 answers({"2", " y", "y", "1990"})};  // a transfer, an initialisation
  for (const std::string& keys : refused) {
    ScriptedConsole setup;
    setup.type(to_utility_menu + keys);
    run_setup(setup, {"--drives", d.root().string()});
    expect_unavailable(setup, keys);
    EXPECT_EQ(setup.told().at(0).rfind("pwsetup: " + told, 0), 0u);
  }
  EXPECT_EQ(data_files(d), before);  // nothing written by either

  // A key goes back to the data-disk prompt; once the disk is free, on to the menu.
  ScriptedConsole again;
  again.type(" k");
  run_main(again, d.main_args());
  EXPECT_EQ(again.screen().text(10, 22, 57), "Place PENNYWORT data disk in drive B") << again.screen().dump();
  other.release();
  ScriptedConsole free;
  free.type(" k ");
  run_main(free, d.main_args());
  EXPECT_EQ(free.screen().text(3, 34, 42), "MAIN MENU") << free.screen().dump();
}

TEST(DiskHeld, AnotherProcessHoldingTheDiskIsNamedAndTheUtilityStartsAgainAtItsTitle) {
  DriveFolder d;
  d.init_data_disk();
  // Two pipes keep the processes in step: `ready` tells the parent that the hold is taken, `done`
  // tells the child that it may end.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    datadisk::DataDisk disk(datadisk::real_file_ops(), d.drive('B').string());
    // The hold is taken after the fork, so it belongs to the child and the message must give the
    // child's number.
    disk.hold(0);
    char c = 'h';
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);  // holds until the parent is done
    // _exit leaves at once, without running the exit handlers or flushing the buffers that the
    // child copied from the test process.
    _exit(0);
  }
  char c = 0;
  // Blocks until the child holds the disk; without this the utility could start first and find the
  // disk free.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ScriptedConsole setup;
  setup.type(to_utility_menu + answers({"3", "y"}) + "  ");
  run_setup(setup, {"--drives", d.root().string()});
  (void)!write(done[1], &c, 1);
  int status = 0;
  // Collects the child, which ends once its read of `done` returns.
  waitpid(holder, &status, 0);
  EXPECT_EQ(setup.screen().text(23, 29, 51), "PRESS   C   TO CONTINUE") << setup.screen().dump();
  ASSERT_EQ(setup.told().size(), 1u);
  // A forked child keeps its parent's name, so own_name() read here is also the holder's.
  EXPECT_EQ(setup.told()[0], "pwsetup: " + d.drive('B').string() + " is in use by process " +
                                 std::to_string(holder) + " (" + own_name() + ")");
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

namespace {

// Looks at the disk each time the program waits for a key.
class WatchingConsole : public ScriptedConsole {
 public:
  std::function<void()> at_each_wait;

 protected:
  void receive(bool wait) override {
    // The callback runs before the next key is delivered, so it sees the screen as the program
    // left it. Calls that do not wait are passed over.
    if (wait && at_each_wait) at_each_wait();
    ScriptedConsole::receive(wait);
  }
};

bool held_by_another(const std::filesystem::path& folder) {
  // The probe's hold must end with this function, or the program under test would find its disk
  // held by the probe.
  datadisk::DataDisk probe(datadisk::real_file_ops(), folder.string());
  try {
    probe.hold(0);
  } catch (const datadisk::DiskError&) {
    return true;
  }
  return false;
}

}  // namespace

TEST(DiskHeld, TheMainProgramHoldsTheDiskFromTheAnsweredPromptUntilItAsksAgain) {
  DriveFolder d;
  d.init_data_disk();
  WatchingConsole c;
  std::vector<std::string> seen;  // the screen's first words and whether the disk was held
  c.at_each_wait = [&] {
    std::string row10 = c.screen().text(10, 22, 36), row3 = c.screen().text(3, 34, 42);
    std::string where = row10 == "Place PENNYWORT" ? "prompt" : row3 == "MAIN MENU" ? "menu" : "other";
    // Tested last, so the error text decides over whatever rows 10 and 3 show.
    if (c.screen().text(20, 17, 61) == "CORRECT CONDITION AND PRESS ANY KEY TO RESUME") where = "error";
    seen.push_back(where + (held_by_another(d.drive('B')) ? " held" : " free"));
    // At the menu, the month file turns into a FIFO: loading the month fails.
    if (where == "menu" && !std::filesystem::is_fifo(d.drive('B') / "pwdata3")) {
      // Done once only: at a later menu the file would already be a FIFO.
      std::filesystem::remove(d.drive('B') / "pwdata3");
      mkfifo((d.drive('B') / "pwdata3").c_str(), 0644);
    }
  };
  c.type(answers({" 43"})).type("k");
  run_main(c, d.main_args());
  // The hold begins when the prompt is answered and is gone by the time the error shows; the key k
  // then leads back to the prompt.
  EXPECT_EQ(seen, (std::vector<std::string>{"prompt free", "menu held", "error free", "prompt free"}));
}
