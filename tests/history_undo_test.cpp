/*
 * Changes a data disk in a real folder through pwmain, pwsetup and pwtool, then checks that pwtool
 * undo and redo bring back the exact bytes. The parameterised test takes each entry of changes
 * through the same round: lay a used disk, prepare it, make the change, then undo and redo it
 * twice while comparing files_of snapshots. The HistoryUndo tests cover the order of several
 * changes, edits made outside the history, saves that alter nothing, sample disks, a damaged
 * history and the protection of the history file. An undo or redo is itself recorded as a change,
 * which the change numbers in the expected messages depend on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "datadisk/file_names.hpp"
#include "datadisk/file_ops.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"
#include "support/disk_fixture.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"
#include "support/setup_run.hpp"
#include "support/tool_run.hpp"

using namespace platform;
using namespace datadisk;
using testing_support::DiskFixture;
using testing_support::DriveFolder;
using testing_support::to_utility_menu;

namespace {

using Tool = pwtool_testing::Outcome;
Tool tool(const std::vector<std::string>& args) { return pwtool_testing::run_tool(args); }

// Every file of drive B but its history, as it stands.
std::map<std::string, Bytes> files_of(const DriveFolder& d) {
  std::map<std::string, Bytes> files;
  // The batch sequence is left out along with the history: both belong to the bookkeeping of
  // changes and may move on with an undo, while the data files must return to their former bytes.
  for (const auto& entry : std::filesystem::directory_iterator(d.drive('B')))
    if (entry.path().filename() != file::history && entry.path().filename() != file::batch_sequence)
      files[entry.path().filename()] = d.read('B', entry.path().filename());
  return files;
}

// A used disk: budgets and actual amounts in March, checkbook files beside.
void lay_used_disk(DriveFolder& d) {
  d.init_data_disk('B', "1987");
  DiskFixture f(real_file_ops(), d.drive('B').string());
  // Each entry is item, line within the item, amount, so January's item 2 holds 120 + 30 = 150.
  // December differs from January, which lets a test tell copies of the two apart.
  f.month(SheetKind::Budget, 1, {{1, 1, 900}, {2, 1, 120}, {2, 2, 30}});
  f.month(SheetKind::Budget, 12, {{1, 1, 950}, {3, 1, 80}});
  f.month(SheetKind::Actual, 3, {{1, 1, 1000}, {2, 1, 99}});
  // The transfer rewrites the year's actual amounts from this single entry of 42, which is not
  // what March holds, so that change has something to replace.
  Bytes lk = encode_ledger_entry({"031587", "0201", 42.0}, 0);
  d.write('B', file::checkbook_entries, lk);
  d.write('B', file::checkbook_pointer, encode_pointer_record(1));
}

std::string b_of(const DriveFolder& d) { return d.drive('B').string(); }

// One way of changing the disk. prepare comes last and defaults to doing nothing, so an entry
// gives it only when the disk needs a special state first; history_line need only occur somewhere
// in the listing.
struct Change {
  const char* what;
  std::function<void(DriveFolder&)> make;
  const char* history_line;  // what `pwtool history` says it was
  std::function<void(DriveFolder&)> prepare = [](DriveFolder&) {};  // outside the history
};

const Change changes[] = {
    {"a month saved in pwmain",
     [](DriveFolder& d) {
       ScriptedConsole c;
       c.type(" 43\r\rxc").press(key::f(9)).type("100\r").press(key::esc).type("\r").press(key::esc);
       testing_support::run_main(c, d.main_args());
     },
     "month 3 actual saved"},
    {"the transfer in pwsetup",
     [](DriveFolder& d) {
       ScriptedConsole c;
       c.type(to_utility_menu + answers({"3", "y", " y"}) + " n" + key_text::enter + " ");
       testing_support::run_setup(c, {"--drives", d.root().string()});
       // A fatal assertion leaves only this lambda, not the test that called it. It also guards
       // the index on the next line.
       ASSERT_EQ(c.told().size(), 1u);
       EXPECT_EQ(c.told()[0], "pwsetup: the transfer rewrote the actual amounts in " + b_of(d) +
                                  "; pwtool undo " + b_of(d) + " puts back what it replaced");
     },
     "transfer: actual amounts of the year rewritten"},
    {"an initialisation over the year",
     [](DriveFolder& d) {
       ScriptedConsole c;
       c.type(to_utility_menu + answers({"2", " y", "y"}) + "1988" + key_text::enter + " ");
       testing_support::run_setup(c, {"--drives", d.root().string()});
     },
     "initialisation for the year 1988"},
    {"copy-budget",
     [](DriveFolder& d) {
       Tool t = tool({"copy-budget", b_of(d), "--from", "1", "--to", "2-12"});
       ASSERT_EQ(t.status, 0) << t.err;
       EXPECT_TRUE(t.out.ends_with(b_of(d) + ": pwtool undo " + b_of(d) + " puts back what this replaced\n"))
           << t.out;
     },
     "copy-budget 1 to 2-12"},
    {"check --repair",
     [](DriveFolder& d) {
       // The entry's prepare step has set January's budget for item 2 to 999 while its lines add
       // up to 150, so the repair has a figure to put right.
       Tool t = tool({"check", "--repair", b_of(d)});
       ASSERT_EQ(t.status, 0) << t.err;
       EXPECT_TRUE(t.out.ends_with("puts back what this replaced\n")) << t.out;
     },
     "check --repair",
     [](DriveFolder& d) { DiskFixture(real_file_ops(), b_of(d)).item(SheetKind::Budget, 1, 2, 999); }},
};

// GoogleTest finds this by its name and signature and uses it to print the parameter; otherwise it
// would show the struct's raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

}  // namespace

class HistoryRoundTrip : public ::testing::TestWithParam<Change> {};

TEST_P(HistoryRoundTrip, UndoPutsBackEveryByteAndRedoMakesTheChangeAgain) {
  const Change& change = GetParam();
  DriveFolder d;
  lay_used_disk(d);
  // Runs before the first snapshot, so the prepared state is what the undo must bring back.
  change.prepare(d);
  std::map<std::string, Bytes> before = files_of(d);
  change.make(d);
  std::map<std::string, Bytes> after = files_of(d);
  // Without a real difference the comparisons below would hold even if undo and redo did nothing.
  ASSERT_NE(after, before);
  Tool listed = tool({"history", b_of(d)});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find(change.history_line), std::string::npos) << listed.out;

  // The second round starts from a redone change, which shows that a redo can be undone just like
  // the change it repeats.
  for (int round = 0; round < 2; ++round) {
    Tool undone = tool({"undo", b_of(d)});
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(files_of(d), before) << round;
    Tool redone = tool({"redo", b_of(d)});
    ASSERT_EQ(redone.status, 0) << redone.err;
    EXPECT_EQ(files_of(d), after) << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, HistoryRoundTrip, ::testing::ValuesIn(changes), [](const auto& info) {
  std::string n;
  // GoogleTest allows only letters, digits and underscores in these names, and they must differ:
  // "check --repair" becomes "check___repair". The cast is needed because isalnum is undefined for
  // negative char values.
  for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

TEST(HistoryUndo, WorksAsInAnEditorAndRefusesWhatWasChangedOutsideIt) {
  DriveFolder d;
  lay_used_disk(d);
  const std::string b = b_of(d);
  auto copy = [&](const char* from, const char* to) {
    ASSERT_EQ(tool({"copy-budget", b, "--from", from, "--to", to}).status, 0);
  };
  std::map<std::string, Bytes> s0 = files_of(d);
  copy("1", "2");  // change 1
  std::map<std::string, Bytes> s1 = files_of(d);
  copy("12", "3");  // change 2
  std::map<std::string, Bytes> s2 = files_of(d);
  copy("1", "4");  // change 3
  // Recorded as change 4. The next undo becomes change 5 and goes back to change 2 instead of
  // reversing change 4, as repeated undo does in an editor.
  ASSERT_EQ(tool({"undo", b}).status, 0);
  EXPECT_EQ(files_of(d), s2);
  Tool undone = tool({"undo", b});
  EXPECT_EQ(undone.out, b + ": change 2 (copy-budget 12 to 3) undone, the disk is as it was before; pwtool redo " +
                            b + " makes it again\n");
  EXPECT_EQ(files_of(d), s1);

  // A change after an undo ends the way forward.
  copy("12", "5");  // change 6
  std::map<std::string, Bytes> s6 = files_of(d);
  Tool listed = tool({"history", b});
  EXPECT_NE(listed.out.find("pwtool   copy-budget 12 to 3 (undone)\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("pwtool   undo of 3\n"), std::string::npos) << listed.out;
  // Change 6 was made after two undos, so the undone changes 2 and 3 can no longer be reached by
  // redo.
  Tool redo = tool({"redo", b});
  EXPECT_EQ(redo.status, 2);
  EXPECT_EQ(redo.err, "pwtool: " + b + ": nothing to redo\n");

  // Back to change 1 in one step, shown first, then made.
  Tool dry = tool({"undo", b, "--to", "1", "--dry-run"});
  // Changes 2 and 3 are already undone, so going back to 1 concerns only 6 and 1. Month 2 had no
  // budget before change 1 copied January's 900 there, hence 900 -> 0.
  ASSERT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("budget month 2, Income: 900 -> 0, sub-accounts\n"), std::string::npos) << dry.out;
  EXPECT_TRUE(dry.out.ends_with("dry run: undo of 6 and 1 would put the disk back as it was before changes 6 and 1; "
                                "nothing written\n"))
      << dry.out;
  EXPECT_EQ(files_of(d), s6);
  // The undo of both changes is kept as one, change 7, so the single redo below, change 8, makes
  // both again.
  ASSERT_EQ(tool({"undo", b, "--to", "1"}).status, 0);
  EXPECT_EQ(files_of(d), s0);
  ASSERT_EQ(tool({"redo", b}).status, 0);
  EXPECT_EQ(files_of(d), s6);
  nlohmann::json json = nlohmann::json::parse(tool({"history", b, "--format", "json"}).out);
  ASSERT_EQ(json["changes"].size(), 8u);
  EXPECT_EQ(json["oldest"], 1);
  EXPECT_EQ(json["changes"][0]["what"], "redo of 6 and 1");
  EXPECT_EQ(json["changes"][0]["program"], "pwtool");
  // The list runs from the newest change to the oldest: 8, 7, 6, 5, 4, 3, 2, 1. Only 3 and 2
  // remain undone, since 6 and 1 were made again by change 8; the undos and the redo are not
  // marked either.
  std::vector<bool> marked;
  for (const auto& change : json["changes"]) marked.push_back(change["undone"]);
  EXPECT_EQ(marked, (std::vector<bool>{false, false, false, false, false, true, true, false}));

  // Bytes put there outside the history are never overwritten by an undo.
  DiskFixture(real_file_ops(), b).item(SheetKind::Budget, 5, 2, 7);
  // The fixture wrote its item straight to the files, so they no longer match what change 8 left.
  // The undo must notice this and leave the outside edit alone.
  std::map<std::string, Bytes> edited = files_of(d);
  Tool stale = tool({"undo", b});
  EXPECT_EQ(stale.status, 2);
  EXPECT_EQ(stale.err, "pwtool: " + b +
                           ": changes 6 and 1 are not what the disk holds now: its files were changed outside the "
                           "history (a restored backup, a copy edited elsewhere); nothing undone\n");
  EXPECT_EQ(files_of(d), edited);
  EXPECT_NE(tool({"history", b}).out.find("changed outside the history after change 8"), std::string::npos);

  Tool cleared = tool({"history", b, "--clear"});
  EXPECT_EQ(cleared.out, b + ": the history is cleared; the disk's files are as they were\n");
  EXPECT_EQ(tool({"history", b}).out, b + ": the history holds no change\n");
  EXPECT_EQ(tool({"undo", b}).err, "pwtool: " + b + ": nothing to undo (pwtool history " + b +
                                       " lists the changes it keeps)\n");
  EXPECT_EQ(files_of(d), edited);
}

TEST(HistoryUndo, ASaveThatChangesNoByteKeepsNothing) {
  DriveFolder d;
  lay_used_disk(d);
  const std::string b = b_of(d);
  ASSERT_EQ(tool({"copy-budget", b, "--from", "1", "--to", "2"}).status, 0);
  // The same copy again succeeds but finds the bytes already there, so it must not offer an undo.
  Tool again = tool({"copy-budget", b, "--from", "1", "--to", "2"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out.find("pwtool undo"), std::string::npos) << again.out;
  // March opened in pwmain, a panel opened and closed, and saved as it was.
  ScriptedConsole c;
  c.type(" 43\r\rxc").press(key::f(9)).press(key::esc).type("\r").press(key::esc);
  testing_support::run_main(c, d.main_args());
  nlohmann::json json = nlohmann::json::parse(tool({"history", b, "--format", "json"}).out);
  // The one change kept is the first copy; neither the repeated copy nor the save in pwmain added
  // an entry.
  ASSERT_EQ(json["changes"].size(), 1u) << json.dump();
  EXPECT_EQ(json["changes"][0]["what"], "copy-budget 1 to 2");
}

TEST(HistoryUndo, ASampleDiskKeepsNone) {
  DriveFolder d;
  ASSERT_EQ(tool({"demo", b_of(d)}).status, 0);
  ScriptedConsole c;
  c.type(to_utility_menu + answers({"2", " y", "y"}) + "1988" + key_text::enter + " ");
  testing_support::run_setup(c, {"--drives", d.root().string()});
  // Shows that the initialisation did take place, so the missing history below is not due to a run
  // that changed nothing.
  EXPECT_EQ(d.read('B', file::year), encode_text("1988", 4));
  EXPECT_FALSE(std::filesystem::exists(d.drive('B') / file::history));
}

TEST(HistoryUndo, CheckNotesADamagedHistoryAndTheRepairDropsOnlyThatPart) {
  DriveFolder d;
  lay_used_disk(d);
  const std::string b = b_of(d);
  ASSERT_EQ(tool({"copy-budget", b, "--from", "1", "--to", "2"}).status, 0);
  ASSERT_EQ(tool({"copy-budget", b, "--from", "1", "--to", "3"}).status, 0);
  Bytes history = d.read('B', file::history);
  // One flipped bit is enough to spoil the first change, while the second, stored after it, stays
  // usable.
  history[40] ^= 1;  // inside the first change
  d.write('B', file::history, history);
  std::map<std::string, Bytes> files = files_of(d);

  Tool checked = tool({"check", b});
  // Damage to the history is only a note: the status stays 0, and the export below still works,
  // because the data files are not affected.
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out,
            "note: pwhist: damaged: the changes before the damage can no longer be undone (pwtool check --repair "
            "drops that part)\n");
  EXPECT_EQ(tool({"export", b, "--report", "monthly", "--months", "2"}).status, 0);

  Tool repaired = tool({"check", "--repair", b});
  EXPECT_EQ(repaired.status, 0);
  EXPECT_EQ(repaired.out, "pwhist: the damaged part of the history was dropped (1 change kept)\n");
  EXPECT_EQ(files_of(d), files);
  EXPECT_EQ(tool({"check", b}).out, "");
  ASSERT_EQ(tool({"undo", b}).status, 0);  // the change after the damage
  // The change before the damage went with the repair, so after one undo nothing is left.
  EXPECT_EQ(tool({"undo", b}).err, "pwtool: " + b + ": nothing to undo (pwtool history " + b +
                                       " lists the changes it keeps)\n");
}

TEST(HistoryUndo, AHistoryIsOneOfTheDrivesOwnFilesThatNoToolWritesOver) {
  DriveFolder d;
  lay_used_disk(d);
  const std::string b = b_of(d);
  ASSERT_EQ(tool({"copy-budget", b, "--from", "1", "--to", "2"}).status, 0);
  const std::filesystem::path kept = d.root() / "kept";
  // This folder holds a history and no other file, yet demo and new-year must already treat it as
  // a data disk.
  std::filesystem::create_directory(kept);
  std::filesystem::copy_file(d.drive('B') / file::history, kept / file::history);
  const Bytes history = d.read('B', file::history);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The expected texts leave out the "pwtool: " in front and the line end, which the loop adds.
  const Case cases[] = {
      {{"demo", kept.string()}, kept.string() + ": already holds a data disk; choose an empty folder"},
      {{"new-year", b, kept.string(), "--year", "1988"},
       kept.string() + ": already holds a data disk; choose an empty folder"},
      {{"export", b, "--report", "monthly", "--months", "1", "--output", b + "/pwhist"},
       "--output " + b + "/pwhist: would replace a data disk's file; choose another name or folder"},
  };
  for (const Case& k : cases) {
    Tool t = tool(k.args);
    EXPECT_EQ(t.status, 2) << k.args[0];
    EXPECT_EQ(t.err, "pwtool: " + k.err + "\n");
  }
  // A refusal must come before any writing: the disk's history keeps its bytes, the copy its size,
  // and the folder still holds just one entry.
  EXPECT_EQ(d.read('B', file::history), history);
  EXPECT_EQ(std::filesystem::file_size(kept / file::history), history.size());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept), {}), 1);
}
