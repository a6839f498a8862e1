/*
 * Tests the command line as a whole: statuses, messages, and what a command leaves on the disk or
 * reads from it. The disks live in memory, so a test can compare snapshots before and after a
 * command, hold a folder's lock as another program would, or count the reads of a file. Commands
 * go through the support helpers, except in the last test, which calls pwtool::run itself to pass
 * in file operations that count.
 */
#include "pwtool/run.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "datadisk/batch.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "support/tool_disk.hpp"

using pwtool_testing::Outcome;

namespace {

// For lines that need no disk prepared by the test.
Outcome tool(const std::vector<std::string>& args) { return pwtool_testing::run_tool(args); }

}  // namespace

TEST(ToolCommandLine, HelpVersionAndBadLines) {
  Outcome help = tool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("export"), std::string::npos);
  // The whole line is compared, so a new version text in run.cpp has to be matched here.
  EXPECT_EQ(tool({"--version"}).out, "pwtool (Pennywort) 0.1.0\n");
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{}, {"frobnicate"}, {"--no-such-option"}}) {
    // An empty line, an unknown word and an unknown option all end in the same message, since in
    // each case no subcommand was recognised.
    Outcome o = tool(bad);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_EQ(o.err, "pwtool: A subcommand is required (pwtool --help tells more)\n");
  }
}

namespace {

// A data disk in /B, an empty folder /N, a damaged disk in /X and one with a
// journal left behind in /J.
struct BadLineDisks : pwtool_testing::ToolDisk {
  // The base supplies the good disk in /B that the others are copied from. /D/B is a whole copy
  // too, placed so that /D can serve as a --drives folder with a drive B.
  BadLineDisks() {
    files.add_folder("/X");
    files.add_folder("/J");
    files.add_folder("/D");
    files.add_folder("/D/B");
    for (const char* f : {"year", "pwdata1", "pwdata2", "pwdata3", "pwdata4"}) {
      files.put(std::string("/J/") + f, *files.contents(std::string("/B/") + f));
      files.put(std::string("/D/B/") + f, *files.contents(std::string("/B/") + f));
      if (std::string(f) != "pwdata3")
        files.put(std::string("/X/") + f, *files.contents(std::string("/B/") + f));
    }
    // The loop above leaves this file out, so /X has all five names but one of them has the wrong
    // length. The messages expected for /X quote these 100 bytes.
    files.put("/X/pwdata3", std::vector<std::uint8_t>(100, 0));
    // The batch is encoded as a journal and never applied, which is how a save that stopped
    // halfway looks to the next command.
    datadisk::Batch b;
    b.write("year", 4, 1, {'1', '9', '9', '1'});
    files.put("/J/pwjrnl", datadisk::encode_journal(b));
  }
};

}  // namespace

TEST(ToolCommandLine, EveryBadLineIsOneMessageStatus2AndWritesNothing) {
  // Each line and a piece of the one message it must give.
  const struct {
    std::vector<std::string> line;
    std::string says;
  } bad_lines[] = {
      {{"export"}, "disk is required"},
      {{"export", "/B"}, "--report is required"},
      {{"export", "/B", "--report", "weekly"}, "weekly not in {monthly,year,all}"},
      {{"export", "/B", "--report", "monthly"}, "monthly wants --months"},
      {{"export", "/B", "--report", "monthly", "--months", "13"}, "not \"13\""},
      {{"export", "/B", "--report", "monthly", "--months", "0"}, "not \"0\""},
      {{"export", "/B", "--report", "monthly", "--months", "5-3"}, "not \"5-3\""},
      {{"export", "/B", "--report", "monthly", "--months", "3-"}, "not \"3-\""},
      {{"export", "/B", "--report", "monthly", "--months", "x"}, "--months wants a month 1 to 12"},
      {{"export", "/B", "--report", "monthly", "--months", "3", "--item", "17"},
       "wants a category 1 to 16, not 17"},
      {{"export", "/B", "--report", "monthly", "--months", "3", "--sub-account", "1"},
       "--sub-account goes with --report year"},
      {{"export", "/B", "--report", "year"}, "year wants --item"},
      {{"export", "/B", "--report", "year", "--item", "19"}, "an item 1 to 18, not 19"},
      {{"export", "/B", "--report", "year", "--item", "two"}, "--item = two"},
      {{"export", "/B", "--report", "year", "--item", "2", "--months", "3"},
       "--months goes with --report monthly"},
      {{"export", "/B", "--report", "year", "--item", "2", "--sub-account", "11"}, "a line 1 to 10, not 11"},
      {{"export", "/B", "--report", "year", "--item", "18", "--sub-account", "1"}, "have no sub-accounts"},
      {{"export", "/B", "--report", "all", "--item", "2"}, "--report all takes no"},
      {{"export", "/B", "--report", "all", "--format", "xml"}, "xml not in"},
      {{"export", "/nowhere", "--report", "all"}, "/nowhere: no such folder"},
      {{"export", "/X", "--report", "all"}, "/X: pwdata3: 100 bytes"},
      {{"export", "/J", "--report", "all"}, "pwtool check --repair /J"},
      {{"--drive", "Q=/B", "export", "Q", "--report", "all"}, "not \"Q=/B\""},
      {{"check"}, "disk is required"},
      {{"check", "/nowhere"}, "/nowhere: no such folder"},
      {{"new-year", "/B", "/N"}, "--year is required"},
      {{"new-year", "/B", "/N", "--year", "19X1"}, "not \"19X1\""},
      {{"new-year", "/B", "/N", "--year", "199"}, "not \"199\""},
      {{"new-year", "/B", "/B", "--year", "1991"}, "OLD and NEW are the same folder"},
      {{"new-year", "/B", "/J", "--year", "1991"}, "/J: already holds a data disk"},
      {{"new-year", "/X", "/N", "--year", "1991"}, "/X: pwdata3: 100 bytes"},
      {{"new-year", "/J", "/N", "--year", "1991"}, "a save did not finish"},
      {{"new-year", "/nowhere", "/N", "--year", "1991"}, "/nowhere: no such folder"},
      {{"new-year", "/B", "/nowhere", "--year", "1991"}, "/nowhere: no such folder"},
      {{"copy-budget", "/B", "--to", "2-12"}, "--from is required"},
      {{"copy-budget", "/B", "--from", "1"}, "--to is required"},
      {{"copy-budget", "/B", "--from", "13", "--to", "2"}, "--from wants a month 1 to 12"},
      {{"copy-budget", "/B", "--from", "1", "--to", "0"}, "not \"0\""},
      {{"copy-budget", "/B", "--from", "1", "--to", "5-3"}, "not \"5-3\""},
      {{"copy-budget", "/B", "--from", "1", "--to", "2-13"}, "not \"2-13\""},
      {{"copy-budget", "/B", "--from", "1", "--to", "2-"}, "not \"2-\""},
      {{"copy-budget", "/B", "--from", "1", "--to", "two"}, "not \"two\""},
      {{"copy-budget", "/X", "--from", "1", "--to", "2"}, "/X: pwdata3: 100 bytes"},
      {{"copy-budget", "/J", "--from", "1", "--to", "2", "--dry-run"}, "a save did not finish"},
      {{"copy-budget", "/nowhere", "--from", "1", "--to", "2"}, "/nowhere: no such folder"},
      {{"demo"}, "dir is required"},
      {{"demo", "/B"}, "/B: already holds a data disk"},
      {{"demo", "/nowhere"}, "/nowhere: no such folder"},
      {{"demo", "/N", "/B"}, "argument was not expected: /B"},
  };
  for (const auto& [line, says] : bad_lines) {
    // New disks for each line, so that a line which did write could not disturb the ones after it.
    BadLineDisks d;
    auto before = d.snapshot();
    auto o = d.tool(line);
    // The line joined into words, so that a failure tells which entry of the table it came from.
    std::string shown;
    for (const std::string& w : line) shown += w + " ";
    EXPECT_EQ(o.status, 2) << shown;
    EXPECT_NE(o.err.find(says), std::string::npos) << shown << "\n" << o.err;
    EXPECT_EQ(o.out, "") << shown;
    // One newline means one message; the check below that the text starts with "pwtool: "
    // completes the form a refusal must have.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << shown << "\n" << o.err;
    EXPECT_EQ(o.err.rfind("pwtool: ", 0), 0u) << o.err;
    // Compares all that the snapshot covers, so a refused command that had already begun to write
    // would show up here.
    EXPECT_EQ(d.snapshot(), before) << shown;
  }
  BadLineDisks d;
  auto journal = d.tool({"export", "/J", "--report", "all"});
  EXPECT_NE(journal.err.find("pwtool check --repair /J"), std::string::npos) << journal.err;
  // A good line as a counterpart: the letter B under --drives /D leads to /D/B, and the export
  // succeeds on files copied the same way as those in /X and /J.
  auto by_letter = d.tool({"--drives", "/D", "export", "B", "--report", "year", "--item", "1"});
  EXPECT_EQ(by_letter.status, 0) << by_letter.err;
}

// Readers take no lock; what they see then is tested beside them.
TEST(ToolCommandLine, AWriterIsRefusedAtOnceWhileTheDiskIsInUse) {
  pwtool_testing::ToolDisk d;
  // Both folders are locked because the lines below write to different ones: demo writes to /N,
  // while the repair and copy-budget write to /B.
  int held = d.files.open_folder("/B");
  ASSERT_EQ(d.files.try_lock(held), 0);
  int held_new = d.files.open_folder("/N");
  ASSERT_EQ(d.files.try_lock(held_new), 0);
  // Taken once, after the locks, and compared after the loop, so it covers all four commands
  // together.
  auto before = d.snapshot();
  for (const std::vector<std::string>& line :
       std::vector<std::vector<std::string>>{{"check", "--repair", "/B"},
                                             {"new-year", "/B", "/N", "--year", "1991"},
                                             {"copy-budget", "/B", "--from", "1", "--to", "2"},
                                             {"demo", "/N"}}) {
    // The locks are let go after the loop, so a command that waited for one instead of refusing
    // would never come back from this call.
    auto o = d.tool(line);
    EXPECT_EQ(o.status, 2) << line[0];
    EXPECT_NE(o.err.find("in use"), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  EXPECT_EQ(d.snapshot(), before);
  // The locks belong to these open folders, which therefore stay open until the last command has
  // run.
  d.files.close(held);
  d.files.close(held_new);
}

// The letter is joined to the --drives folder, so B under /nowhere is looked for as /nowhere/B.
// The message must show that path and the options that change it.
TEST(ToolCommandLine, AMissingDriveNamesTheFolderItLookedIn) {
  Outcome o = tool({"--drives", "/nowhere", "check", "B"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            "pwtool: B: no such folder /nowhere/B (give the programs' --drives DIR or --drive B=DIR)\n");
}

// Each file is read in one call per command, a repair's included: the
// records then come from memory.
TEST(ToolCommandLine, EachFileIsReadInOneCallPerCommand) {
  // Every entry has at least two words, since the loop looks at args[1] to tell the repair from
  // the rest.
  const std::vector<std::vector<std::string>> commands = {
      {"export", "/B", "--report", "all"},
      {"export", "/B", "--report", "monthly", "--months", "1-12", "--item", "3"},
      {"export", "/B", "--report", "year", "--item", "17"},
      {"check", "/B"},
      {"check", "--repair", "/B"},
  };
  for (const auto& args : commands) {
    pwtool_testing::ToolDisk d;
    d.item(datadisk::SheetKind::Budget, 3, 17, 5);  // a total for the repair to mend
    if (args[1] == "--repair") {
      datadisk::Batch b;
      // Lays 14 bytes of 'R' over the second 14-byte record, which starts at (2 - 1) * 14 = 14.
      // The last check of this test looks for them in bytes 14 to 27.
      b.write("pwdata1", 14, 2, datadisk::Bytes(14, 'R'));
      d.files.put("/B/pwjrnl", datadisk::encode_journal(b));  // and a save to complete
    }
    // Wraps the disk's own operations and counts the reads that pass through. It is made after the
    // disk is set up, so the setup is not counted.
    datadisk::FaultyFileOps counted(d.files);
    std::ostringstream out, err;
    int status = pwtool::run(args, out, err, counted);
    // Status 1 is allowed because a check may report the planted total as a finding; 2 would mean
    // that the command was refused.
    EXPECT_LE(status, 1) << err.str();
    for (const char* f : {"year", "pwdata1", "pwdata2", "pwdata3", "pwdata4"})
      EXPECT_EQ(counted.reads_of(f), 1) << args[0] << " " << args[1] << " " << f;
    // The journal exists just in the repair's run, which must read it once; the other commands
    // must not read one at all.
    EXPECT_EQ(counted.reads_of("pwjrnl"), args[1] == "--repair" ? 1 : 0);
    if (args[1] == "--repair") {
      // The total planted as 5 must be reported as mended to 0.
      EXPECT_NE(out.str().find("-> 0"), std::string::npos) << out.str();
      // Shows that the repair completed the left-behind save as well as mending the total, still
      // within one read of each file.
      const datadisk::Bytes& names = d.file("pwdata1");
      EXPECT_EQ(datadisk::Bytes(names.begin() + 14, names.begin() + 28), datadisk::Bytes(14, 'R'));
    }
  }
}
