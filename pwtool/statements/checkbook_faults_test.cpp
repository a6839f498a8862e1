// Failures that must never count a statement twice or hide, and the data
// disk's year.
#include <gtest/gtest.h>

#include <cerrno>

#include "datadisk/batch.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/record_layout.hpp"
#include "support/checkbook_workspace.hpp"
#include "support/disk_fixture.hpp"

using namespace checkbook_testing;

namespace {

// Grocer lines get 0501 and other texts 1600, so no line is refused for want of a rule and the
// failures seen below come from the file calls.
const std::string rules_text =
    "default = \"1600\"\n[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n"
    "[[rule]]\ncontains = \"grocer\"\ncode = \"0501\"\n";

// Checkbook files of three entries in a folder in memory.
struct MemoryCheckbook {
  // Kept in memory so that a test can wrap it in FaultyFileOps or call crash() on it. The three
  // records are filled with x, so no statement line equals one of them and an append of two lines
  // must give 5.
  datadisk::MemoryFileOps files;
  const std::string folder = "/disk/cb";
  MemoryCheckbook() {
    files.add_folder(folder);
    files.put(folder + "/pointer", datadisk::encode_pointer_record(3));
    files.put(folder + "/lkdata", Bytes(3 * datadisk::entry_record_length, 'x'));
  }
  // Reads the stored count without going through the program. The pointer file must exist, since
  // the result of contents is used without a null check.
  int count() const { return datadisk::decode_pointer_count(*files.contents(folder + "/pointer")); }
  // Copies every file by name, so comparing two snapshots also reveals a file that was added or
  // removed.
  std::map<std::string, Bytes> snapshot() const {
    std::map<std::string, Bytes> out;
    for (const std::string& n : files.names()) out[n] = *files.contents(n);
    return out;
  }
};

// A statement of two lines appended to a MemoryCheckbook.
struct AppendRun {
  // Must stay declared before args: members are initialised in order of declaration, and args
  // calls w.put to create the statement and the rules file.
  Workspace w;
  const std::vector<std::string> args = {
      "checkbook", w.put("bank.csv", "Date,Text,Amount\n2026-03-02,Grocer,-5\n2026-03-03,Grocer,-6\n"),
      "--rules",   w.put("rules.toml", rules_text),
      "--out",     "/disk/cb",
      "--append"};
  // The status and the file calls of a run that meets no fault.
  struct Clean {
    int status, calls;
  };
  // Works on a checkbook of its own, so counting leaves nothing behind for the test. The number
  // covers the file calls of the whole command, its reading included, not just the writing.
  Clean clean() const {
    MemoryCheckbook m;
    datadisk::FaultyFileOps counting(m.files);
    int status = tool(args, counting).status;
    return {status, counting.calls()};
  }
};

}  // namespace

// Makes each file call fail in turn, once alone and once with all later calls failing too, and
// checks that what the user is told fits the files. Whatever the message, running the same command
// again must end with 5 entries; 7 would mean the statement was counted twice.
TEST(CheckbookFaults, AWriteCutShortAtAnyCallIsCompletedOrSaysNothingWasWritten) {
  const AppendRun run;
  const std::vector<std::string>& append = run.args;
  const AppendRun::Clean clean = run.clean();
  ASSERT_EQ(clean.status, 0);
  const int calls = clean.calls;
  int nothing_written = 0;
  for (int n = 1; n <= calls; ++n)
    for (bool from_then_on : {false, true}) {
      MemoryCheckbook m;
      datadisk::FaultyFileOps f(m.files);
      f.fail_at(n, EIO, from_then_on);
      Outcome o = tool(append, f);
      std::string what =
          "EIO at call " + std::to_string(n) + (from_then_on ? " and after" : "") + ": " + o.err;
      // A single failure can be overcome within the run, and then status 0 has to mean that both
      // new entries are there.
      if (o.status == 0) {
        EXPECT_EQ(m.count(), 5) << what;
        continue;
      }
      ASSERT_EQ(o.status, 2) << what;
      EXPECT_NE(o.err.find("/disk/cb"), std::string::npos) << what;
      // The error can take three forms: the entries are surely in the journal, they may be, or
      // neither is said. In the last case the old count must still stand and no journal may exist.
      // For the uncertain form only the run afterwards is checked, as either state is allowed.
      bool journal =
          o.err.find("the new entries are saved in the journal and will be completed on the next use") !=
          std::string::npos;
      bool maybe =
          o.err.find("if the new entries reached the journal they will be completed") != std::string::npos;
      if (!journal && !maybe) {
        // Reading or writing failed before the commit point: as it was.
        EXPECT_EQ(m.count(), 3) << what;
        EXPECT_EQ(m.files.contents("/disk/cb/pwjrnl"), nullptr) << what;
        // Adds 1 for each run whose message says so. The check after the loop needs at least one,
        // so that this wording is known to be used.
        nothing_written += o.err.find("nothing was written") != std::string::npos;
      }
      // The person runs it again: the statement counts once.
      Outcome again = tool(append, m.files);
      ASSERT_EQ(again.status, 0) << what << again.err;
      EXPECT_EQ(m.count(), 5) << what;
      if (journal) {
        EXPECT_NE(again.out.find("completed or dropped the journal"), std::string::npos) << what;
        EXPECT_NE(again.out.find("nothing added from it"), std::string::npos) << what;
      }
    }
  EXPECT_GT(nothing_written, 0);
  // Committed, but neither applied nor completed at once (the history's and
  // the journal's writes land, every later one fails): the journal keeps the
  // entries, and the next run completes them without adding them again.
  MemoryCheckbook m;
  datadisk::FaultyFileOps failing(m.files);
  // Lets three writes through and fails from the fourth on, so both applying the entries and
  // completing them at once are cut off after the journal is in place.
  failing.fail_write_at(4, EIO, true);
  Outcome o = tool(append, failing);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(
      o.err,
      "pwtool: /disk/cb: the write was cut short (Device I/O Error (error 57)), but the new entries are "
      "saved "
      "in the journal and will be completed on the next use (a checkbook run with --out, or pwtool check "
      "--repair /disk/cb)\n");
  // The rerun first completes the journal, which brings the count from 3 to 5, and then finds the
  // statement's entries present and adds none.
  Outcome again = tool(append, m.files);
  EXPECT_NE(again.out.find("completed or dropped the journal"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("nothing added from it"), std::string::npos) << again.out;
  EXPECT_EQ(m.count(), 5);
}

// Unlike the test above, this one also loses whatever was not durable at the kill. If the journal
// was not yet safe, the second run adds the two entries; if it was, the second run completes it
// and adds nothing. Both ways end at 5.
TEST(CheckbookFaults, AKillAtAnyCallAndTheRunAgainCountTheStatementOnce) {
  const AppendRun run;
  const std::vector<std::string>& append = run.args;
  const AppendRun::Clean clean = run.clean();
  ASSERT_EQ(clean.status, 0);
  const int calls = clean.calls;
  for (int n = 1; n <= calls; ++n) {
    // Killed at call n: from that call on nothing reaches the files, so the
    // run unwinds as far as it likes and the crash model then keeps only
    // what was durable before.
    MemoryCheckbook m;
    datadisk::FaultyFileOps killed(m.files);
    killed.fail_at(n, EIO, true);
    // The outcome is ignored, since a killed process reports nothing.
    tool(append, killed);
    m.files.crash();
    Outcome again = tool(append, m.files);
    ASSERT_EQ(again.status, 0) << "kill at call " << n << ": " << again.err;
    EXPECT_EQ(m.count(), 5) << "kill at call " << n << "\n" << again.out;
    EXPECT_EQ(m.files.contents("/disk/cb/pwjrnl"), nullptr) << "kill at call " << n;
  }
}

// A statement is skipped on --append only when all its entries are present already, equal ones
// counted as often as they occur. The card shares one grocer line with the giro but its Books line
// is new, so both card lines are added and 2 + 2 gives 4; skipping line by line would lose a real
// payment.
TEST(CheckbookFaults, AppendingTheSameStatementTwiceAddsNothingASecondAccountIsAppendedWhole) {
  Workspace w;
  std::string rules = w.put("rules.toml", rules_text);
  std::string giro = w.put("giro.csv", "Date,Text,Amount\n2026-03-02,Grocer,-5\n2026-03-02,Grocer,-5\n");
  // A card that pays the same on the same day, with another line.
  std::string card = w.put("card.csv", "Date,Text,Amount\n2026-03-02,Grocer,-5\n2026-03-04,Books,-9\n");
  ASSERT_EQ(tool({"checkbook", giro, "--rules", rules, "--out", w.cb()}).status, 0);
  Outcome o = tool({"checkbook", giro, "--rules", rules, "--out", w.cb(), "--append"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find(giro + ": every entry is in " + w.cb() + " already"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("nothing added, pointer and lkdata hold 2 entries as before"), std::string::npos)
      << o.out;
  EXPECT_EQ(pointer_count(w), 2);
  o = tool({"checkbook", card, "--rules", rules, "--out", w.cb(), "--append"});
  EXPECT_NE(o.out.find("(2 before, 2 added)"), std::string::npos) << o.out;
  EXPECT_EQ(pointer_count(w), 4);
}

// Completing a journal is a write, so --show and --dry-run must stop at one and leave it in place.
// They cannot ignore it either, as the files may be half changed.
TEST(CheckbookFaults, ReadCommandsNeverWriteAndStopAtAJournal) {
  MemoryCheckbook m;
  // The journal sets the count to 1 while the files hold 3, so applying it would show up in the
  // snapshot.
  datadisk::Batch batch;
  batch.write(datadisk::file::checkbook_pointer, datadisk::pointer_record_length, 1,
              datadisk::encode_pointer_record(1));
  m.files.put("/disk/cb/pwjrnl", datadisk::encode_journal(batch));
  const auto before = m.snapshot();
  Workspace w;
  std::string bank = w.put("bank.csv", "Date,Text,Amount\n2026-03-02,Grocer,-5\n");
  std::string rules = w.put("rules.toml", rules_text);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"checkbook", "--show", "/disk/cb"},
        std::vector<std::string>{"checkbook", bank, "--rules", rules, "--out", "/disk/cb", "--dry-run"},
        std::vector<std::string>{"checkbook", bank, "--rules", rules, "--out", "/disk/cb", "--dry-run",
                                 "--append"}}) {
    Outcome o = tool(args, m.files);
    EXPECT_EQ(o.status, 2) << args[1];
    EXPECT_NE(o.err.find("/disk/cb: a journal left behind by a write that did not finish"), std::string::npos)
        << o.err;
    EXPECT_EQ(m.snapshot(), before) << args[1];
  }
}

// A wrong --year leaves out every line, and a plain run would then replace the checkbook with
// nothing. The refusal protects the one entry there; with --allow-empty the same command goes
// through and the count becomes 0.
TEST(CheckbookFaults, ARunThatWouldEmptyTheCheckbookIsRefusedUnlessAllowed) {
  Workspace w;
  std::string rules = w.put("rules.toml", rules_text);
  std::string bank = w.put("bank.csv", "Date,Text,Amount\n2026-03-02,Grocer,-5\n");
  ASSERT_EQ(tool({"checkbook", bank, "--rules", rules, "--out", w.cb()}).status, 0);
  const Bytes lkdata = w.read("cb/lkdata");
  Outcome o = tool({"checkbook", bank, "--rules", rules, "--out", w.cb(), "--year", "2025"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("this run would leave no entry where " + w.cb() +
                       " holds 1 from 1 dated line: nothing "
                       "written (check --year and the rules, or give --allow-empty)"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(w.read("cb/lkdata"), lkdata);
  o = tool({"checkbook", bank, "--rules", rules, "--out", w.cb(), "--year", "2025", "--allow-empty"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(pointer_count(w), 0);
}

// On a data disk the disk's own year comes before the vote of the lines: two of three lines are of
// 2026, yet only the 2025 line is kept. A --year that disagrees is refused instead of overruling
// the disk.
TEST(CheckbookFaults, TheDataDisksYearDecidesTheEntriesYear) {
  testing_support::DiskFixture d("2025");
  Workspace w;
  std::string rules = w.put("rules.toml", rules_text);
  // Most lines are of 2026, but the disk is of 2025.
  std::string bank = w.put(
      "bank.csv", "Date,Text,Amount\n2025-12-30,Grocer,-5\n2026-01-02,Grocer,-6\n2026-01-03,Grocer,-7\n");
  Outcome o = tool({"checkbook", bank, "--rules", rules, "--out", "/B"}, d.files);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("1 entry of 2025; left out: 0 lines without a date, 2 lines of another year"),
            std::string::npos)
      << o.out;
  EXPECT_NE(
      o.out.find("/B holds a data disk: the transfer (pwsetup, choice 3) will replace the actual amounts, "
                 "comments and remarks of its year with these entries\n"),
      std::string::npos)
      << o.out;
  EXPECT_EQ(entries_of(*d.files.contents("/B/lkdata")).at(0).date, "123025");
  o = tool({"checkbook", bank, "--rules", rules, "--out", "/B", "--year", "2026"}, d.files);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            "pwtool: --year 2026 disagrees with the data disk in /B, which is of 2025: leave --year out\n");
  // The totals name the items as the data disk does.
  d.poke(datadisk::file::item_names, 4 * datadisk::item_name_length,
         datadisk::encode_text("Food", datadisk::item_name_length));
  o = tool({"checkbook", "--show", "/B"}, d.files);
  // The 33 characters are the 30 of the first line, its newline and the start of the table header,
  // so the listing must follow directly without another line between.
  EXPECT_EQ(o.out.substr(0, 33), "/B holds the data disk of 2025\nen") << o.out;
  EXPECT_NE(o.out.find("for the data disk of 2025 (1 of 1 entries)"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("   12  05 Food                  5\n"), std::string::npos) << o.out;
  // A sample disk leaves the year to the lines.
  testing_support::DiskFixture sample("19XX");
  o = tool({"checkbook", bank, "--rules", rules, "--out", "/B"}, sample.files);
  EXPECT_NE(o.out.find("2 entries of 2026"), std::string::npos) << o.out;
}
