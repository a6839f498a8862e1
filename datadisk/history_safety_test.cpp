#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "datadisk/data_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/disk_history.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"

using namespace datadisk;

namespace {

const std::string folder = "/disk/B";
using State = std::map<std::string, Bytes>;

Bytes filled(std::size_t n, std::uint8_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

struct Disk {
  MemoryFileOps memory;
  FaultyFileOps faulty{memory};
  DataDisk disk{faulty, folder};
  Disk() {
    memory.add_folder(folder);
    memory.put(folder + "/" + file::item_amounts, filled(66528, 4));
    memory.put(folder + "/" + file::subaccount_amounts, filled(15360, 5));
    disk.keep_history({"test", nullptr});
  }
  // The disk's files, its history left out.
  State files() const {
    State s;
    for (const std::string& name : memory.names())
      if (name != folder + "/" + file::history && name != folder + "/" + file::batch_sequence)
        s[name] = *memory.contents(name);
    return s;
  }
  HistoryRead history() { return DiskHistory(disk).read(9); }
  // The disk as the next process finds it, after a crash of this one.
  void start_again() {
    disk = DataDisk(faulty, folder);
    disk.keep_history({"test", nullptr});
  }
};

// A month's budget saved whole, as pwmain writes it.
Batch month_save(std::uint8_t seed) {
  Batch b;
  for (int i = 1; i <= 18; ++i)
    b.write(file::item_amounts, 154, item_record(SheetKind::Budget, 3, i), filled(154, seed));
  for (int s = 1; s <= 160; ++s)
    b.write(file::subaccount_amounts, 4, subaccount_record(SheetKind::Budget, 3, 1 + (s - 1) / 10, 1 + (s - 1) % 10),
            filled(4, static_cast<std::uint8_t>(seed + 1)));
  b.describe("month 3 budget saved");
  return b;
}

// What an undo of the newest entry commits.
Batch undo_of_newest(Disk& d) {
  HistoryRead read = d.history();
  const HistoryEntry& newest = read.entries.back();
  Batch b;
  for (const FileChange& change : newest.files) add_reverting_runs(b, change);
  b.describe({"undo of " + std::to_string(newest.number), ChangeNote::Kind::Undo, {newest.number}, {newest.number}});
  return b;
}

struct Scenario {
  const char* name;
  bool undo;  // the change is an undo of a month save; else a second month save
};

// The disk with a month save behind it (entry 1); `before` is the disk
// before that save.
void prepare(Disk& d, State& before) {
  before = d.files();
  d.disk.commit(month_save(1), 1);
}

Batch change_of(Disk& d, const Scenario& s) { return s.undo ? undo_of_newest(d) : month_save(2); }

// After a clean recovery the disk is whole-old or whole-new, and the
// history's newest entry is the change that landed last: reverting it gives
// the state before that change. Only a history short of space may be gone.
void expect_consistent(Disk& d, const State& before, const State& old_state, const State& new_state,
                       const std::string& what, bool short_of_space = false) {
  d.faulty.reset();
  d.start_again();
  d.disk.recover(2);
  State now = d.files();
  ASSERT_TRUE(now == old_state || now == new_state) << what;
  HistoryRead read = d.history();
  EXPECT_EQ(read.damaged, 0) << what;
  if (read.entries.empty()) {
    EXPECT_TRUE(short_of_space) << what;
    return;
  }
  const HistoryEntry& newest = read.entries.back();
  EXPECT_EQ(newest.number, now == new_state ? 2u : 1u) << what;
  EXPECT_EQ(DiskHistory(d.disk).match(newest, 9), DiskHistory::Match::Written) << what;
  d.disk.commit(undo_of_newest(d), 3);
  EXPECT_EQ(d.files(), now == new_state ? old_state : before) << what;
}

// One run of the scenario: the disk before its month save, after it, the
// change ready to commit, and after a clean commit how many calls it made.
struct ScenarioRun {
  Disk d;
  State before, old_state;
  Batch change;
  explicit ScenarioRun(const Scenario& s) {
    prepare(d, before);
    old_state = d.files();
    change = change_of(d, s);
    d.faulty.reset();
  }
};

struct CleanRun {
  int calls;
  State new_state;
};
CleanRun clean_run(const Scenario& s) {
  ScenarioRun r(s);
  r.d.disk.commit(r.change, 1);
  return {r.d.faulty.calls(), r.d.files()};
}

}  // namespace

class HistorySafety : public ::testing::TestWithParam<Scenario> {};

TEST_P(HistorySafety, FaultAtEveryCallLeavesDiskAndHistoryTogether) {
  const Scenario& s = GetParam();
  const CleanRun clean = clean_run(s);
  for (bool persistent : {false, true})
    for (int n = 1; n <= clean.calls; ++n) {
      ScenarioRun r(s);
      r.d.faulty.fail_at(n, n % 2 ? EIO : ENOSPC, persistent);
      try {
        r.d.disk.commit(r.change, 1);
      } catch (const DiskError&) {
      }
      expect_consistent(r.d, r.before, r.old_state, clean.new_state,
                        std::string(s.name) + " fault at " + std::to_string(n) + (persistent ? " on" : " once"),
                        n % 2 == 0);
    }
}

TEST_P(HistorySafety, KillAtEveryCallLeavesDiskAndHistoryTogether) {
  const Scenario& s = GetParam();
  const CleanRun clean = clean_run(s);
  for (int n = 1; n <= clean.calls + 1; ++n) {
    ScenarioRun r(s);
    r.d.faulty.crash_at(n);
    try {
      r.d.disk.commit(r.change, 1);
    } catch (const SimulatedCrash&) {
    }
    r.d.memory.crash();
    expect_consistent(r.d, r.before, r.old_state, clean.new_state,
                      std::string(s.name) + " kill at " + std::to_string(n));
  }
}

const Scenario scenarios[] = {{"a month save", false}, {"an undo", true}};

INSTANTIATE_TEST_SUITE_P(Changes, HistorySafety, ::testing::ValuesIn(scenarios),
                         [](const auto& info) { return info.param.undo ? "Undo" : "MonthSave"; });

TEST(HistoryBound, PastTheLimitTheOldestChangesGoWhole) {
  Disk d;
  long long largest = 0;
  int count = 0;
  for (; count < 200; ++count) {
    Batch b;
    b.write(file::item_amounts, 66528, 1, filled(66528, static_cast<std::uint8_t>(count)));
    b.describe("change " + std::to_string(count + 1));
    d.disk.commit(b, 1);
    long long size = static_cast<long long>(d.memory.contents(folder + "/" + file::history)->size());
    ASSERT_LE(size, history_limit);
    if (size < largest) break;  // the oldest went
    largest = size;
  }
  ASSERT_LT(count, 200);
  HistoryRead read = d.history();
  EXPECT_EQ(read.damaged, 0);
  ASSERT_GT(read.entries.size(), 1u);
  EXPECT_GT(read.entries.front().number, 1u);
  EXPECT_EQ(read.entries.back().number, static_cast<std::uint64_t>(count + 1));
  for (std::size_t i = 1; i < read.entries.size(); ++i)
    EXPECT_EQ(read.entries[i].number, read.entries[i - 1].number + 1);
  EXPECT_EQ(read.entries.back().note.what, "change " + std::to_string(count + 1));
  // What is kept still takes the disk back.
  State now = d.files();
  d.disk.commit(undo_of_newest(d), 2);
  EXPECT_EQ(decode_history(*d.memory.contents(folder + "/" + file::history)).damaged, 0);
  EXPECT_NE(d.files(), now);
  EXPECT_EQ(*d.memory.contents(folder + "/" + file::item_amounts), filled(66528, static_cast<std::uint8_t>(count - 1)));
}

TEST(HistorySpace, AHistoryShortOfSpaceGivesWayOldestFirstAndNeverFailsTheChange) {
  {
    Disk d;
    for (std::uint8_t seed = 1; seed <= 3; ++seed) d.disk.commit(month_save(seed), 1);
    d.faulty.reset();
    d.faulty.fail_write_at(2, ENOSPC, false);  // the history's write, after the batch sequence's
    d.disk.commit(month_save(9), 1);
    HistoryRead read = d.history();
    ASSERT_EQ(read.entries.size(), 3u);  // the file did not grow: the oldest went
    EXPECT_EQ(read.entries.front().number, 2u);
    EXPECT_EQ(DiskHistory(d.disk).match(read.entries.back(), 9), DiskHistory::Match::Written);
  }
  {
    Disk d;
    d.disk.commit(month_save(1), 1);
    State before = d.files();
    d.faulty.reset();
    d.faulty.fail_write_at(3, ENOSPC, false);  // the entry took the journal's room
    d.disk.commit(month_save(9), 1);
    EXPECT_NE(d.files(), before);
    EXPECT_EQ(d.memory.contents(folder + "/" + file::history), nullptr);
  }
  {
    Disk d;
    State before = d.files();
    d.faulty.fail_write_at(2, ENOSPC, false);  // no room for a first entry
    d.disk.commit(month_save(9), 1);
    EXPECT_NE(d.files(), before);
    EXPECT_EQ(d.memory.contents(folder + "/" + file::history), nullptr);
  }
}

TEST(HistoryFile, DamageLeavesOutOnlyWhatCanNoLongerBeReached) {
  Disk d;
  for (std::uint8_t seed = 1; seed <= 3; ++seed) d.disk.commit(month_save(seed), 1);
  const Bytes whole = *d.memory.contents(folder + "/" + file::history);
  HistoryRead read = decode_history(whole);
  ASSERT_EQ(read.entries.size(), 3u);
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::uint64_t> kept;
    int damaged;
  };
  Bytes flipped = whole;
  flipped[static_cast<std::size_t>(read.entries[1].start + 40)] ^= 4;
  Bytes header = whole;
  header[2] = 'X';
  const Case cases[] = {
      {"a byte of the second entry", flipped, {3}, 1},
      {"the last entry cut short by a kill", Bytes(whole.begin(), whole.end() - 10), {1, 2}, 0},
      {"the header", header, {}, 1},
      {"nothing", Bytes{}, {}, 0},
  };
  for (const Case& k : cases) {
    HistoryRead r = decode_history(k.bytes);
    std::vector<std::uint64_t> kept;
    for (const HistoryEntry& e : r.entries) kept.push_back(e.number);
    EXPECT_EQ(kept, k.kept) << k.what;
    EXPECT_EQ(r.damaged, k.damaged) << k.what;
  }
  // Every truncation reads as whole entries, never a part of one.
  for (std::size_t n = 0; n < whole.size(); n += 97) {
    HistoryRead r = decode_history(Bytes(whole.begin(), whole.begin() + static_cast<long>(n)));
    EXPECT_EQ(r.damaged, n > 0 && n < 8 ? 1 : 0) << n;
    for (const HistoryEntry& e : r.entries) EXPECT_EQ(e.files, read.entries[e.number - 1].files) << n;
  }
}
