/*
 * Drives commits and recoveries against an in-memory disk and checks that a batch lands whole or
 * not at all. Each scenario is first committed without faults to learn the new state and the
 * number of file calls. The parameterised tests then repeat it on fresh disks, with a fault, a
 * crash or a look at the files at each call in turn. The remaining tests hand recovery damaged
 * journals, check which file names a journal may hold, and count fsyncs and opens.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>

#include "datadisk/batch_sequence.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"

using namespace datadisk;

namespace {

const std::string folder = "/disk/B";
using State = std::map<std::string, Bytes>;

// The files as a person sees them; the batch sequence is checked on its own.
State snapshot(const MemoryFileOps& ops) {
  State s;
  for (const std::string& name : ops.names())
    if (name != folder + "/" + file::batch_sequence) s[name] = *ops.contents(name);
  return s;
}

Bytes filled(std::size_t n, std::uint8_t seed) {
  Bytes b(n);
  // The pattern repeats only after 256 bytes, so data that lands a few bytes off shows up:
  // filled(4, 1) is 1, 8, 15, 22.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

// A used data disk: every file of full size with recognisable bytes.
void lay_used_disk(MemoryFileOps& ops, bool larger) {
  ops.add_folder(folder);
  std::size_t extra = larger ? 100 : 0;
  ops.put(folder + "/year", filled(4 + extra, 1));
  ops.put(folder + "/pwdata1", filled(252 + extra, 2));
  ops.put(folder + "/pwdata2", filled(2400 + extra, 3));
  // 432 records of 154 bytes; pwdata4 below holds 3840 records of 4 bytes.
  ops.put(folder + "/pwdata3", filled(66528 + extra, 4));
  ops.put(folder + "/pwdata4", filled(15360 + extra, 5));
  // The checkbook's files that pwtool writes into a data drive's folder.
  ops.put(folder + "/pointer", encode_pointer_record(3));
  ops.put(folder + "/lkdata", filled(3 * 61, 6));
}

Batch month_save(int categories) {
  Batch b;
  for (int c = 1; c <= categories; ++c)
    b.write(file::item_amounts, 154, item_record(SheetKind::Budget, 3, c), filled(154, 9));
  for (int i = 17; i <= 18; ++i)
    b.write(file::item_amounts, 154, item_record(SheetKind::Budget, 3, i), filled(154, 10));
  for (int s = 1; s <= 10 * categories; ++s)
    b.write(file::subaccount_amounts, 4, subaccount_record(SheetKind::Budget, 3, 1, s), filled(4, 11));
  return b;
}

// Covers 16 of the 18 records in the 252-byte item name file, 224 bytes, so its last 28 bytes must
// keep their old contents. The 160 subaccount names fill their 2400 bytes exactly.
Batch name_save() {
  Batch b;
  for (int i = 1; i <= 16; ++i) b.write(file::item_names, 14, i, filled(14, 12));
  for (int s = 1; s <= 160; ++s) b.write(file::subaccount_names, 15, s, filled(15, 13));
  return b;
}

// Each file is written whole as a single record at offset 0 and then given its exact size. Over
// larger files the size cuts off the surplus; in an empty folder the files have to be created.
Batch initialisation() {
  Batch b;
  b.write(file::year, 4, 1, filled(4, 20));
  b.set_size(file::year, 4);
  const std::pair<const std::string*, int> files[] = {{&file::item_names, 252},
                                                      {&file::subaccount_names, 2400},
                                                      {&file::item_amounts, 66528},
                                                      {&file::subaccount_amounts, 15360}};
  for (auto [name, size] : files) {
    b.write(*name, 1, 1, filled(static_cast<std::size_t>(size), 21));
    b.set_size(*name, size);
  }
  return b;
}

// Both loops rewrite the second half of their file as one run: 216 * 154 = 33264 bytes from offset
// 33264, and 1920 * 4 = 7680 bytes from offset 7680.
Batch actual_records() {
  Batch b;
  for (int r = 217; r <= 432; ++r) b.write(file::item_amounts, 154, r, filled(154, 30));
  for (int r = 1921; r <= 3840; ++r) b.write(file::subaccount_amounts, 4, r, filled(4, 31));
  return b;
}

// The checkbook's two files replaced, with fewer entries than before.
Batch checkbook_files() {
  Batch b;
  b.write(file::checkbook_pointer, 6, 1, encode_pointer_record(2));
  b.set_size(file::checkbook_pointer, 6);
  for (int r = 1; r <= 2; ++r) b.write(file::checkbook_entries, 61, r, filled(61, 40));
  // Shrinks the file from 183 bytes to 122; without it the third old entry would stay behind the
  // two new ones.
  b.set_size(file::checkbook_entries, 2 * 61);
  return b;
}

struct Scenario {
  const char* name;
  // A function instead of a batch, so that each disk gets a newly built one and the static table
  // builds none at start-up.
  std::function<Batch()> batch;
  bool empty_disk;
  bool larger_files;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario scenarios[] = {
    {"month save of 16 categories", [] { return month_save(16); }, false, false},
    {"month save of one category", [] { return month_save(1); }, false, false},
    {"name save", name_save, false, false},
    {"initialisation over an empty folder", initialisation, true, false},
    {"initialisation over a used folder", initialisation, false, true},
    {"all actual records", actual_records, false, false},
    {"checkbook files", checkbook_files, false, false},
};

// The members must stay in this order: each later one takes the one before it, and members are
// initialised in order of declaration.
struct Disk {
  MemoryFileOps memory;
  FaultyFileOps faulty{memory};
  DataDisk disk{faulty, folder};
};

void prepare(Disk& d, const Scenario& s) {
  if (s.empty_disk)
    d.memory.add_folder(folder);
  else
    lay_used_disk(d.memory, s.larger_files);
}

State expected_new(const Scenario& s) {
  Disk d;
  prepare(d, s);
  d.disk.commit(s.batch(), 1);
  return snapshot(d.memory);
}

// Gives the upper bound for the loops over calls. They rely on commit making the same calls in the
// same order for the same batch and disk.
int calls_of_commit(const Scenario& s) {
  Disk d;
  prepare(d, s);
  d.disk.commit(s.batch(), 1);
  return d.faulty.calls();
}

// After a fault-free recovery the disk is whole-old or whole-new.
void expect_whole(Disk& d, const State& old_state, const State& new_state, const std::string& what) {
  // Clears the planned fault so that this recovery runs undisturbed. It must also do no harm to a
  // disk whose commit had already landed.
  d.faulty.reset();
  d.disk.recover(2);
  State now = snapshot(d.memory);
  EXPECT_TRUE(now == old_state || now == new_state) << what;
  EXPECT_EQ(d.memory.contents(folder + "/" + file::journal), nullptr) << what;
  // Readers are told no save is under way.
  SequenceReading sequence;
  ASSERT_EQ(read_sequence(d.memory, d.memory.open_folder(folder), sequence), 0) << what;
  EXPECT_FALSE(sequence.in_progress()) << what;
}

}  // namespace

class BatchSafety : public ::testing::TestWithParam<Scenario> {};

// A fault is planned for each call of the commit in turn, first as a single one and then as a
// lasting one, with EIO at odd calls and ENOSPC at even ones. A commit that returns in spite of
// the fault must have written the new state; one that throws may end in either, which the recovery
// in expect_whole settles.
TEST_P(BatchSafety, FaultAtEveryCallLeavesOldOrNew) {
  const Scenario& s = GetParam();
  State new_state = expected_new(s);
  int total = calls_of_commit(s);
  for (bool persistent : {false, true}) {
    for (int n = 1; n <= total; ++n) {
      Disk d;
      prepare(d, s);
      State old_state = snapshot(d.memory);
      d.faulty.fail_at(n, n % 2 ? EIO : ENOSPC, persistent);
      bool landed = true;
      try {
        d.disk.commit(s.batch(), 1);
      } catch (const DiskError& e) {
        landed = false;
        EXPECT_TRUE(e.code() == error::device_io || e.code() == error::disk_full ||
                    e.code() == error::disk_not_ready)
            << e.code();
      }
      std::string what =
          std::string(s.name) + " fault at " + std::to_string(n) + (persistent ? " from then on" : " once");
      if (landed) {
        EXPECT_EQ(snapshot(d.memory), new_state) << what;
      }
      expect_whole(d, old_state, new_state, what);
    }
  }
}

TEST_P(BatchSafety, CrashAtEveryCallThenRecoveryWithFaults) {
  const Scenario& s = GetParam();
  State new_state = expected_new(s);
  int total = calls_of_commit(s);
  // At total + 1 the commit makes no such call and returns, and the crash of the memory that
  // follows tests that its result lasts.
  for (int n = 1; n <= total + 1; ++n) {
    // m picks a call of the recovery; 0 leaves out the disturbed attempts and goes straight to the
    // clean one.
    for (int m = 0; m <= 12; ++m) {
      Disk d;
      prepare(d, s);
      State old_state = snapshot(d.memory);
      d.faulty.crash_at(n);
      bool returned = false;
      try {
        d.disk.commit(s.batch(), 1);
        returned = true;
      } catch (const SimulatedCrash&) {
      }
      d.memory.crash();
      std::string what =
          std::string(s.name) + " crash at " + std::to_string(n) + ", recovery fault at " + std::to_string(m);
      if (returned) {
        EXPECT_EQ(snapshot(d.memory), new_state) << what;  // durable on return
      }
      if (m > 0) {
        // A recovery that fails or is killed itself, then a clean one.
        d.faulty.reset();
        d.faulty.fail_at(m, EIO, false);
        try {
          d.disk.recover(2);
        } catch (const DiskError&) {
        }
        d.faulty.reset();
        // This attempt starts from whatever the failed one left, so recovery must be repeatable
        // from its own half-done states.
        d.faulty.crash_at(m);
        try {
          d.disk.recover(2);
        } catch (const SimulatedCrash&) {
          d.memory.crash();
        } catch (const DiskError&) {
        }
      }
      expect_whole(d, old_state, new_state, what);
    }
  }
}

// What a reader without the lock relies on: at any instant the disk is as
// the batch sequence says, the old files before the batch's number moved,
// the new ones once it rests again, and every file the batch writes marked
// in progress in between.
TEST_P(BatchSafety, TheSequenceTellsEveryChangeInPlace) {
  const Scenario& s = GetParam();
  State new_state = expected_new(s);
  int total = calls_of_commit(s);
  auto sequence_of = [](MemoryFileOps& m) {
    SequenceReading r;
    EXPECT_EQ(read_sequence(m, m.open_folder(folder), r), 0);
    return r;
  };
  std::vector<std::string> files;
  const Batch batch = s.batch();
  for (const Batch::Run& run : batch.runs()) files.push_back(run.file);
  SequenceReading first, last;
  // The last round plans its look for a call that never comes; it serves to read the sequence once
  // the commit is done.
  for (int k = 1; k <= total + 1; ++k) {
    Disk d;
    prepare(d, s);
    State old_state = snapshot(d.memory);
    if (k == 1) first = sequence_of(d.memory);
    State seen;
    SequenceReading told;
    d.faulty.before_call(k, [&] {
      seen = snapshot(d.memory);
      told = sequence_of(d.memory);
    });
    d.disk.commit(s.batch(), 1);
    if (k == total + 1) last = sequence_of(d.memory);
    if (k > total) break;
    std::string what = std::string(s.name) + " before call " + std::to_string(k);
    if (!told.in_progress()) {
      EXPECT_TRUE(seen == old_state || seen == new_state) << what;
      // With new files in place and the sequence at rest, someone who holds the first reading must
      // be able to tell that they moved.
      if (seen != old_state) {
        EXPECT_TRUE(first.moved_for(told, files.front())) << what;
      }
    } else {
      for (const std::string& f : files) EXPECT_TRUE(told.in_progress(f)) << what << " " << f;
    }
  }
  // Each batch leaves its files a number of their own, at rest.
  ASSERT_TRUE(last.sequence);
  EXPECT_FALSE(last.in_progress());
  for (const std::string& f : files) EXPECT_TRUE(first.moved_for(last, f)) << f;
}

// GoogleTest takes only letters, digits and underscores in these names, so "name save" becomes
// name_save. The results must stay distinct.
INSTANTIATE_TEST_SUITE_P(Batches, BatchSafety, ::testing::ValuesIn(scenarios), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

namespace {

Bytes journal_of(const Batch& b) { return encode_journal(b); }

// old_state is taken before the journal is put there, so the comparison also demands that recovery
// removes the refused journal.
void expect_never_applied(const Bytes& journal, const std::string& what) {
  Disk d;
  lay_used_disk(d.memory, false);
  State old_state = snapshot(d.memory);
  d.memory.put(folder + "/" + file::journal, journal);
  d.disk.recover(2);
  EXPECT_EQ(snapshot(d.memory), old_state) << what;
}

}  // namespace

TEST(DamagedJournal, EveryTruncationOfAMonthSaveIsNeverApplied) {
  Bytes j = journal_of(month_save(16));
  for (std::size_t n = 0; n < j.size(); ++n)
    expect_never_applied(Bytes(j.begin(), j.begin() + static_cast<long>(n)),
                         "truncated to " + std::to_string(n));
}

TEST(DamagedJournal, SampledTruncationsAndBitFlipsOfLargerBatchesAreNeverApplied) {
  for (const Batch& b : {initialisation(), actual_records(), name_save()}) {
    Bytes j = journal_of(b);
    for (std::size_t n = 0; n < j.size(); n += 997)
      expect_never_applied(Bytes(j.begin(), j.begin() + static_cast<long>(n)), "truncated");
    for (std::size_t i = 0; i < j.size(); i += 611) {
      Bytes flipped = j;
      // 611 leaves 3 when divided by 8, so successive samples flip bits 0, 3, 6, 1 and so on
      // through all eight.
      flipped[i] ^= static_cast<std::uint8_t>(1u << (i % 8));
      expect_never_applied(flipped, "bit flip at " + std::to_string(i));
    }
  }
}

// encode_journal writes down whatever name it is given; the refusal comes from is_journal_target
// in decode_journal. The two accepted journals show that the names of ordinary batches pass.
TEST(DamagedJournal, AJournalNamingAnotherFileIsRefused) {
  Batch b;
  b.write("../../etc/passwd", 1, 1, Bytes{'x'});
  EXPECT_FALSE(decode_journal(encode_journal(b)));
  EXPECT_TRUE(decode_journal(encode_journal(month_save(1))));
  EXPECT_TRUE(decode_journal(encode_journal(checkbook_files())));
}

// Syncs go by file, not by run. The month save needs journal, folder, two files and folder, 5 in
// all; initialisation has five files, which makes 8, and one more folder sync when they are new,
// 9. The batch sequence is rewritten without fsync and adds none.
TEST(BatchCost, OneFsyncPerFileAndTheFolderOnlyWhereANameComesOrGoes) {
  struct Case {
    const char* what;
    Batch batch;
    bool empty_disk;
    int fsyncs;
  };
  // Journal, folder (the journal's name), each file once, the folder again
  // when files were created, and the folder after the journal is removed.
  const Case cases[] = {
      {"month save of eight scattered categories",
       [] {
         Batch b;
         for (int c = 1; c <= 16; c += 2)
           b.write(file::item_amounts, 154, item_record(SheetKind::Budget, 3, c), filled(154, 9));
         for (int i = 17; i <= 18; ++i)
           b.write(file::item_amounts, 154, item_record(SheetKind::Budget, 3, i), filled(154, 10));
         for (int c = 1; c <= 16; c += 2)
           for (int s = 1; s <= 10; ++s)
             b.write(file::subaccount_amounts, 4, subaccount_record(SheetKind::Budget, 3, c, s),
                     filled(4, 11));
         return b;
       }(),
       false, 5},
      {"initialisation over a used folder", initialisation(), false, 8},
      {"initialisation over an empty folder", initialisation(), true, 9},
  };
  for (const Case& k : cases) {
    Disk d;
    if (k.empty_disk)
      d.memory.add_folder(folder);
    else
      lay_used_disk(d.memory, false);
    d.disk.commit(k.batch, 1);
    EXPECT_EQ(d.faulty.fsyncs(), k.fsyncs) << k.what;
    EXPECT_EQ(d.faulty.opens_of(file::item_amounts), k.empty_disk ? 2 : 1)
        << k.what;                                             // created: looked for first
    EXPECT_EQ(d.faulty.opens_of(file::journal), 2) << k.what;  // looked for, then written
  }
}
