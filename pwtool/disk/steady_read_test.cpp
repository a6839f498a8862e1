// Readers take no lock: what they print while another program holds the
// disk and saves.
#include "pwtool/disk/steady_read.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "budget/month_sheet.hpp"
#include "datadisk/batch_sequence.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/records.hpp"
#include "pwtool/run.hpp"
#include "support/tool_disk.hpp"

using datadisk::SheetKind;
using pwtool_testing::Outcome;

namespace {

// The disk in /B held by another program, which saves March's budget.
struct HeldDisk : pwtool_testing::ToolDisk {
  datadisk::DataDisk holder{files, "/B"};
  HeldDisk() {
    // One checkbook entry, so that --show has something to list.
    datadisk::LedgerEntry entry{"031590", "0201", 12.5, std::string(30, ' ')};
    files.put("/B/" + datadisk::file::checkbook_pointer, datadisk::encode_pointer_record(1));
    files.put("/B/" + datadisk::file::checkbook_entries, datadisk::encode_ledger_entry(entry, 0));
    holder.hold(0);
  }
  datadisk::Batch march_save() const {
    budget::MonthSheet s;
    budget::clear_sheet(s, SheetKind::Budget, 3);
    s.subaccount_amounts[budget::at(11)] = 700.5f;  // not whole: check tells
    s.subaccount_amounts[budget::at(1)] = 2000;
    for (int c = 1; c <= 16; ++c) budget::apply_category_sum(s, c);
    s.save_flags.fill(true);
    datadisk::Batch b;
    budget::add_sheet_writes(b, s);
    return b;
  }
  void save_march() { holder.commit(march_save(), 0); }
  // What the holder changes for a reader: the checkbook files for --show.
  void save_for(const std::vector<std::string>& args) {
    if (args[0] != "checkbook") return save_march();
    datadisk::LedgerEntry entry{"041590", "0301", 40, std::string(30, ' ')};
    datadisk::Batch b;
    b.write(datadisk::file::checkbook_pointer, 6, 1, datadisk::encode_pointer_record(2));
    b.write(datadisk::file::checkbook_entries, 61, 2, datadisk::encode_ledger_entry(entry, 0));
    holder.commit(b, 0);
  }
  Outcome tool_through(datadisk::FileOps& ops, const std::vector<std::string>& args) {
    return pwtool_testing::run_tool(args, ops);
  }
};

// Command lines that must leave the disk as it was, which is why copy-budget has --dry-run. The
// first word also chooses what save_for changes.
const std::vector<std::vector<std::string>> readers = {
    {"export", "/B", "--report", "all", "--format", "csv"},
    {"export", "/B", "--report", "monthly", "--months", "1-12"},
    {"check", "/B"},
    {"checkbook", "--show", "/B"},
    {"copy-budget", "/B", "--from", "1", "--to", "3-4", "--dry-run"},
};

// One line: `start`, the holder's descriptor, `end`.
bool one_line_of(const std::string& text, const std::string& start, const std::string& end) {
  // The prefix is compared first, so with a non-empty start back() is not reached on an empty
  // text.
  if (text.rfind(start, 0) != 0 || text.back() != '\n') return false;
  std::string rest = text.substr(start.size(), text.size() - start.size() - 1);
  // With "12 has not finished" left over, digits is 2 and " has not finished" is compared with
  // end. When the digits run to the end of the line the search gives npos, and an empty remainder
  // is compared instead.
  std::size_t digits = rest.find_first_not_of("0123456789");
  return digits != 0 && rest.substr(digits == std::string::npos ? rest.size() : digits) == end;
}

bool same(const Outcome& a, const Outcome& b) {
  return a.status == b.status && a.out == b.out && a.err == b.err;
}

}  // namespace

// A lock held by another program must change neither what a reader prints nor its exit status, and
// the reader must leave the files untouched.
TEST(SteadyRead, ReadersWorkWhileAnotherProgramHoldsTheDisk) {
  for (const auto& args : readers) {
    pwtool_testing::ToolDisk free;
    Outcome alone = free.tool(args);
    HeldDisk d;
    auto before = d.snapshot();
    Outcome held = d.tool(args);
    // HeldDisk puts in checkbook files of its own, so for that reader only success is asked, not
    // the same output as from the plain ToolDisk.
    EXPECT_EQ(held.status, args[0] == "checkbook" ? 0 : alone.status) << args[0] << held.err;
    if (args[0] != "checkbook") {
      EXPECT_TRUE(same(held, alone)) << held.err;
    }
    EXPECT_EQ(d.snapshot(), before);
  }
}

TEST(SteadyRead, ASaveInProgressIsWaitedForAndOneThatDoesNotEndIsError68) {
  for (const auto& args : readers) {
    HeldDisk after;
    after.save_march();
    Outcome whole_new = after.tool(args);

    // The holder has written its journal; it finishes while the reader waits.
    HeldDisk d;
    // The journal is put there without touching the data files, which is how the disk stands
    // partway through a save.
    d.files.put("/B/" + datadisk::file::journal, datadisk::encode_journal(d.march_save()));
    // Runs while the reader waits for the journal to go: recover completes the save from it, so
    // the reader must print the same as after a finished save.
    d.files.when_waiting([&] { d.holder.recover(0); });
    EXPECT_TRUE(same(d.tool(args), whole_new)) << args[0] << d.tool(args).err;

    HeldDisk stuck;
    // Nothing is hooked to the wait here, so the journal stays and the reader has to give up.
    stuck.files.put("/B/" + datadisk::file::journal, datadisk::encode_journal(stuck.march_save()));
    Outcome o = stuck.tool(args);
    EXPECT_EQ(o.status, 2) << args[0];
    EXPECT_TRUE(o.out.empty());
    // The checkbook names the folder first and says it wrote nothing.
    const bool checkbook = args[0] == "checkbook";
    EXPECT_TRUE(one_line_of(o.err,
                            std::string(checkbook ? "pwtool: /B: " : "pwtool: ") +
                                "Device Unavailable (error 68): /B: a save by descriptor ",
                            checkbook ? " has not finished within a second; this run wrote nothing"
                                      : " has not finished within a second"))
        << o.err;
  }
}

TEST(SteadyRead, ASaveLandingAtAnyCallOfAReadGivesTheWholeOldOrTheWholeNew) {
  // With change times that move, and with times that stand still through the
  // save, where only the batch sequence tells.
  for (bool still_times : {false, true})
  for (const auto& args : readers) {
    HeldDisk old_disk, new_disk;
    new_disk.save_for(args);
    Outcome whole_old = old_disk.tool(args), whole_new = new_disk.tool(args);
    ASSERT_FALSE(same(whole_old, whole_new)) << args[0];

    HeldDisk counting;
    datadisk::FaultyFileOps counted(counting.files);
    counting.tool_through(counted, args);
    const int calls = counted.calls();
    int news = 0, olds = 0;
    for (int k = 1; k <= calls; ++k) {
      HeldDisk d;
      d.files.set_still_times(still_times);
      datadisk::FaultyFileOps ops(d.files);
      ops.before_call(k, [&] { d.save_for(args); });
      Outcome o = d.tool_through(ops, args);
      bool is_old = same(o, whole_old), is_new = same(o, whole_new);
      EXPECT_TRUE(is_old || is_new) << args[0] << " with the save at call " << k
                                    << (still_times ? " (still times)" : "") << ":\n"
                                    << o.out << o.err;
      news += is_new && !is_old;
      olds += is_old && !is_new;
    }
    // Saves before the read and saves after it.
    EXPECT_GT(news, 0) << args[0];
    EXPECT_GT(olds, 0) << args[0];
  }
}

namespace {

// Another program that saves again and again while the reader reads.
class BusyDisk : public datadisk::FaultyFileOps {
 public:
  BusyDisk(HeldDisk& d, std::function<void()> save = nullptr)
      : FaultyFileOps(d.files), save_(save ? save : [&d] { d.save_march(); }) {}
  long long pread(int fd, std::uint8_t* data, std::size_t n, long long offset) override {
    save_();
    return FaultyFileOps::pread(fd, data, n, offset);
  }

 private:
  std::function<void()> save_;
};

}  // namespace

TEST(SteadyRead, ADiskThatChangesAtEveryReadIsError68NamingTheHolder) {
  HeldDisk d;
  BusyDisk busy(d);
  Outcome o = d.tool_through(busy, readers[0]);
  EXPECT_EQ(o.status, 2);
  EXPECT_TRUE(o.out.empty());
  EXPECT_TRUE(
      one_line_of(o.err,
                  "pwtool: Device Unavailable (error 68): /B changed each time it was read (50 times); it "
                  "is in use by descriptor ",
                  ""))
      << o.err;
}

TEST(SteadyRead, SavesOfFilesAReaderDoesNotReadDisturbItNot) {
  // The checkbook's files change at every read of the export and of the dry
  // run. (The check reads the history too, which every change extends.)
  for (const auto& args : {readers[0], readers[1], readers[4]}) {
    HeldDisk alone;
    Outcome expected = alone.tool(args);
    HeldDisk d;
    BusyDisk busy(d, [&] { d.save_for({"checkbook"}); });
    EXPECT_TRUE(same(d.tool_through(busy, args), expected)) << args[0];
  }
}

TEST(SteadyRead, AMarkInProgressIsWaitedForWhileHeldAndPassedWhenAKillLeftIt) {
  auto mark = [](HeldDisk& d) {
    datadisk::BatchSequence in_progress{7, {{datadisk::file::item_amounts, 7}}};
    d.files.put("/B/" + datadisk::file::batch_sequence, datadisk::encode_sequence(in_progress));
  };
  for (const auto& args : readers) {
    pwtool_testing::ToolDisk free;
    Outcome alone = free.tool(args);
    // Killed: nobody holds the disk, no journal; the reader must not wait.
    pwtool_testing::ToolDisk killed;
    datadisk::BatchSequence left{7, {{datadisk::file::item_amounts, 7}}};
    killed.files.put("/B/" + datadisk::file::batch_sequence, datadisk::encode_sequence(left));
    EXPECT_TRUE(same(killed.tool(args), alone)) << args[0] << killed.tool(args).err;

    // Held: the holder finishes while the reader waits.
    HeldDisk after;
    after.save_march();
    HeldDisk d;
    mark(d);
    d.files.when_waiting([&] { d.save_march(); });
    if (args[0] != "checkbook") {
      EXPECT_TRUE(same(d.tool(args), after.tool(args))) << args[0] << d.tool(args).err;
    }

    // Held and never finished: error 68 naming the holder.
    HeldDisk stuck;
    mark(stuck);
    Outcome o = stuck.tool(args);
    EXPECT_EQ(o.status, 2) << args[0];
    EXPECT_NE(o.err.find("Device Unavailable (error 68): /B: a save by descriptor "), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find(" has not finished within a second"), std::string::npos) << o.err;
  }
}
