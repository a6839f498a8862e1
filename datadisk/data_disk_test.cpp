/*
 * Drives DataDisk through refusals, batches, journal recovery, the hold and the read scope, and
 * checks the error number mapping and the lock table parser beside it. Tests that depend on the
 * kernel (links, FIFOs, locks, size limits) use real files in a temporary folder, while those that
 * need a read-only medium, an injected fault or a count of reads use files in memory. Refusals
 * mostly pass through code_of, and the files are then inspected without the DataDisk to see what
 * was really written. Where a use could hang or must change process limits, it runs in a child
 * that hands back a number.
 */
#include "datadisk/data_disk.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/lock_holder.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/records.hpp"
#include "datadisk/timed_child.hpp"
#include "support/temp_folder.hpp"

using namespace datadisk;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// Gives the number of the DiskError that f throws, or 0 when it returns normally, so an expected
// refusal that never comes fails the comparison. An exception of another type passes through and
// fails the test.
int code_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const DiskError& e) {
    return e.code();
  }
  return 0;
}

// The batch writes record 2 only. In a new file it fills bytes 154 to 307, so a landed batch shows
// as a size of 2 * 154 = 308 although record 1 was never given.
Batch one_record() {
  Batch b;
  b.write(file::item_amounts, 154, 2, Bytes(154, 'x'));
  return b;
}

}  // namespace

TEST(DataDisk, MissingFolderFileAndRecord) {
  TempFolder t;
  // B is never created inside the temporary folder, so a commit too must answer 71 and not make
  // the folder.
  DataDisk missing(real_file_ops(), (t.path() / "B").string());
  EXPECT_EQ(code_of([&] { missing.require_file(file::year, 1); }), error::disk_not_ready);
  EXPECT_EQ(code_of([&] { missing.read_record(file::item_names, 14, 1, 1); }), error::disk_not_ready);
  EXPECT_EQ(code_of([&] { missing.commit(one_record(), 1); }), error::disk_not_ready);
  DataDisk empty_letter(real_file_ops(), "");
  EXPECT_EQ(code_of([&] { empty_letter.require_file(file::year, 1); }), error::disk_not_ready);

  DataDisk disk(real_file_ops(), t.path().string());
  EXPECT_EQ(code_of([&] { disk.require_file(file::year, 1); }), error::file_not_found);
  EXPECT_FALSE(disk.read_record(file::item_names, 14, 1, 1));
  EXPECT_FALSE(fs::exists(t.path() / file::item_names));  // reading never creates
  // The text is 18 bytes: record 1 is the first 14, name and padding, and record 2 has only 4 of
  // its 14 bytes, so it reads as empty and not as a shortened record.
  std::ofstream(t.path() / file::item_names) << "Income        Rent";
  EXPECT_TRUE(disk.read_record(file::item_names, 14, 1, 1));
  EXPECT_FALSE(disk.read_record(file::item_names, 14, 2, 1));  // a short record
  EXPECT_FALSE(disk.read_record(file::item_names, 14, 99, 1));
}

TEST(DataDisk, CommitWritesInPlaceAndLeavesNoJournal) {
  TempFolder t;
  DataDisk disk(real_file_ops(), t.path().string());
  disk.commit(one_record(), 1);
  EXPECT_EQ(fs::file_size(t.path() / file::item_amounts), 308u);
  EXPECT_FALSE(fs::exists(t.path() / file::journal));
  EXPECT_EQ(*disk.read_record(file::item_amounts, 154, 2, 1), Bytes(154, 'x'));
}

TEST(DataDisk, ReadOnlyMediaCanBeViewedButNotWritten) {
  MemoryFileOps m;
  m.add_folder("/B");
  m.put("/B/year", Bytes{'1', '9', '8', '7'});
  m.set_read_only(true);
  DataDisk disk(m, "/B");
  disk.recover(1);  // no journal: nothing written, no error
  EXPECT_EQ(decode_text(disk.read_record(file::year, 4, 1, 1), 4), "1987");
  // With no journal waiting, recovery had nothing to write and passed; a commit has to write and
  // gets 70.
  EXPECT_EQ(code_of([&] { disk.commit(one_record(), 1); }), error::disk_write_protect);
  m.set_read_only(false);
  // The medium is made writable just long enough to plant a journal. Recovery now has work to do,
  // so the read-only medium becomes an error, and the journal must survive that failure for the
  // later recovery to land it.
  m.put("/B/pwjrnl", encode_journal(one_record()));
  m.set_read_only(true);
  EXPECT_EQ(code_of([&] { disk.recover(1); }), error::disk_write_protect);
  m.set_read_only(false);
  disk.recover(1);
  EXPECT_EQ(m.contents("/B/pwjrnl"), nullptr);
  EXPECT_EQ(m.contents("/B/pwdata3")->size(), 308u);
}

TEST(DataDisk, ASecondProgramNeitherDeletesNorReplaysALiveJournal) {
  TempFolder t;
  Bytes journal = encode_journal(one_record());
  // A journal written by hand stands for a batch cut short. The temporary stream closes at the end
  // of the statement, so the bytes are in the file before either disk looks.
  std::ofstream(t.path() / file::journal, std::ios::binary)
      .write(reinterpret_cast<const char*>(journal.data()), static_cast<long>(journal.size()));
  DataDisk first(real_file_ops(), t.path().string());
  first.hold(1);  // the first program, in the middle of its use
  DataDisk second(real_file_ops(), t.path().string());
  // The refusal has to come before the journal is touched: a replay here would create the amounts
  // file, and a cleanup would delete the journal the first program may still need.
  EXPECT_EQ(code_of([&] { second.recover(1); }), error::device_unavailable);
  EXPECT_EQ(code_of([&] { second.commit(one_record(), 1); }), error::device_unavailable);
  EXPECT_TRUE(fs::exists(t.path() / file::journal));
  EXPECT_FALSE(fs::exists(t.path() / file::item_amounts));
  first.release();
  // Once the hold is gone the same call completes the batch, which shows that the refusals left
  // the journal intact.
  second.recover(1);
  EXPECT_FALSE(fs::exists(t.path() / file::journal));
  EXPECT_EQ(fs::file_size(t.path() / file::item_amounts), 308u);
}

TEST(DataDisk, ImmutableFolderIsWriteProtect) {
  TempFolder t;
  std::string cmd = "chattr +i " + t.path().string() + " 2>/dev/null";
  // Setting the flag needs privilege and a file system that supports it, so elsewhere the test is
  // skipped and does not fail.
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "chattr +i is refused here";
  DataDisk disk(real_file_ops(), t.path().string());
  EXPECT_EQ(code_of([&] { disk.commit(one_record(), 1); }), error::disk_write_protect);
}

TEST(DataDisk, FileSizeLimitIsDiskFullAndLeavesTheDiskAsItWas) {
  TempFolder t;
  // The size limit applies to a whole process, and a lowered hard limit cannot be raised again
  // without privilege, so only a child takes it on.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ kills a process that writes past the limit. Ignored, it lets the write
    // fail with EFBIG, which maps to 61.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    Batch big;
    big.write(file::subaccount_amounts, 4, 1, Bytes(15360, 0));
    DataDisk disk(real_file_ops(), t.path().string());
    // The error number travels as the exit status, which holds 0 to 255. _exit runs no
    // destructors, so the child does not remove the temporary folder that the parent still
    // inspects.
    _exit(code_of([&] { disk.commit(big, 1); }));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), error::disk_full);
  EXPECT_FALSE(fs::exists(t.path() / file::subaccount_amounts));
  EXPECT_FALSE(fs::exists(t.path() / file::journal));
}

TEST(ErrorCodes, ByContext) {
  struct Case {
    int os_error;
    Access access;
    int code;
  };
  // The codes are written as plain numbers, so a changed constant is noticed. EACCES appears twice
  // because the access decides: 70 for a write, 75 for a read. EINVAL has no case of its own and
  // tests the default, 57.
  const Case cases[] = {
      {ENOSPC, Access::Write, 61}, {EDQUOT, Access::Write, 61},   {EFBIG, Access::Write, 61},
      {EROFS, Access::Write, 70},  {EACCES, Access::Write, 70},   {EPERM, Access::Write, 70},
      {EACCES, Access::Read, 75},  {EIO, Access::Read, 57},       {EBADMSG, Access::Read, 72},
      {ENXIO, Access::Read, 68},   {ETIMEDOUT, Access::Read, 24}, {ENOTDIR, Access::Read, 71},
      {EINVAL, Access::Write, 57},
  };
  for (const Case& c : cases) EXPECT_EQ(error_code_for(c.os_error, c.access), c.code) << c.os_error;
}

namespace {

// A file that cannot be opened gives empty bytes, so a vanished file compares unequal to its
// expected contents.
Bytes file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void put_file(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
}

}  // namespace

// Each case plants one unusable file, uses the disk once and expects 57 with that file named.
// Afterwards the outside file must be unchanged, and no regular amounts file may exist in the disk
// folder.
TEST(DataDisk, OnlyRegularFilesInsideTheFolderAreUsed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& disk, const fs::path& outside)> plant;
    std::function<void(DataDisk&)> use;
    const char* named;  // the file the line for standard error names
  };
  auto link_to_outside = [](const std::string& name) {
    return
        [name](const fs::path& disk, const fs::path& outside) { fs::create_symlink(outside, disk / name); };
  };
  auto fifo = [](const std::string& name) {
    return [name](const fs::path& disk, const fs::path&) { mkfifo((disk / name).c_str(), 0644); };
  };
  auto save = [](DataDisk& d) { d.commit(one_record(), 1); };
  auto load = [](DataDisk& d) { d.read_record(file::item_amounts, 154, 1, 1); };
  // With a link as journal this stops at recover. With a FIFO as year there is no journal, so it
  // goes on to require_file and stops there.
  auto start = [](DataDisk& d) {
    d.hold(1);
    d.recover(1);
    d.require_file(file::year, 1);
  };
  auto checkbook = [](DataDisk& d) { d.read_record(file::checkbook_entries, 61, 1, 1); };
  const Case cases[] = {
      {"pwdata3 a link to an outside file, read", link_to_outside(file::item_amounts), load, "pwdata3"},
      {"pwdata3 a link to an outside file, saved", link_to_outside(file::item_amounts), save, "pwdata3"},
      {"pwjrnl a link to an outside journal, recovered", link_to_outside(file::journal), start, "pwjrnl"},
      {"pwjrnl a link to an outside journal, saved", link_to_outside(file::journal), save, "pwjrnl"},
      {"pwjrnl a link to a new outside file, saved",
       [](const fs::path& disk, const fs::path& outside) {
         // The link's target does not exist. An open that followed the link while creating the
         // journal would make that file outside the disk, which the check for ".new" would catch.
         fs::create_symlink(outside.string() + ".new", disk / file::journal);
       },
       save, "pwjrnl"},
      {"year a FIFO", fifo(file::year), start, "year"},
      {"year a FIFO, saved", fifo(file::year),
       [](DataDisk& d) {
         Batch b;
         b.write(file::year, 4, 1, Bytes{'1', '9', '9', '0'});
         d.commit(b, 1);
       },
       "year"},
      {"lkdata a FIFO", fifo(file::checkbook_entries), checkbook, "lkdata"},
      {"pwdata3 a folder",
       [](const fs::path& disk, const fs::path&) { fs::create_directory(disk / "pwdata3"); }, save,
       "pwdata3"},
  };
  for (const Case& k : cases) {
    TempFolder t;
    fs::path disk = t.path() / "B", outside = t.path() / "outside";
    fs::create_directory(disk);
    // Being a valid journal, these bytes would replay without complaint if a link were followed,
    // and the amounts file would then appear in the disk folder.
    Bytes foreign = encode_journal(one_record());  // also a valid journal
    put_file(outside, foreign);
    k.plant(disk, outside);
    // In a child with a deadline: a FIFO must never hang the open.
    int code = result_within(5, [&] {
      DataDisk d(real_file_ops(), disk.string());
      try {
        k.use(d);
      } catch (const DiskError& e) {
        bool named =
            e.detail().find(std::string("/") + k.named + " is not a regular file") != std::string::npos;
        // A refusal that names another file becomes 1 and no refusal becomes 0, so only the right
        // error about the right file can give 57.
        return named ? e.code() : 1;
      }
      return 0;
    });
    EXPECT_EQ(code, error::device_io) << k.what;
    EXPECT_EQ(file_bytes(outside), foreign) << k.what;
    EXPECT_FALSE(fs::exists(outside.string() + ".new")) << k.what;
    // symlink_status looks at the entry itself. Following a planted link would find the regular
    // file outside and fail a case that behaved correctly.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(disk / file::item_amounts))) << k.what;
  }
}

TEST(DataDisk, ARefusedJournalIsLeftUnapplied) {
  TempFolder t;
  fs::path outside = t.path() / "outside";
  put_file(outside, encode_journal(one_record()));
  // The target lies in the disk's own folder here, so being a link is reason enough for refusal,
  // wherever it points.
  fs::create_symlink(outside, t.path() / file::journal);
  DataDisk disk(real_file_ops(), t.path().string());
  try {
    disk.recover(1);
    ADD_FAILURE() << "the journal was used";
  } catch (const DiskError& e) {
    EXPECT_EQ(e.code(), error::device_io);
    EXPECT_EQ(e.detail(),
              (t.path() / file::journal).string() +
                  " is not a regular file (a link, FIFO, device or folder); it was left unapplied");
  }
  EXPECT_TRUE(fs::is_symlink(t.path() / file::journal));
  EXPECT_FALSE(fs::exists(t.path() / file::item_amounts));
}

// Only the files in the folder are refused as links. The folder may be reached through one, and
// the batch must land in the real folder behind it.
TEST(DataDisk, TheDriveFolderItselfMayBeALink) {
  TempFolder t;
  fs::create_directory(t.path() / "stick");
  fs::create_directory_symlink(t.path() / "stick", t.path() / "B");
  DataDisk disk(real_file_ops(), (t.path() / "B").string());
  disk.hold(1);
  disk.commit(one_record(), 1);
  EXPECT_EQ(*disk.read_record(file::item_amounts, 154, 2, 1), Bytes(154, 'x'));
  EXPECT_EQ(fs::file_size(t.path() / "stick" / file::item_amounts), 308u);
}

TEST(DataDisk, ASecondUseOfAHeldDiskIsRefusedAtOnceAndToldWhoHoldsIt) {
  TempFolder t;
  DataDisk first(real_file_ops(), t.path().string());
  first.hold(1);
  first.commit(one_record(), 1);  // the holder's batches share its hold
  DataDisk second(real_file_ops(), t.path().string());
  try {
    // Both disks live in one process, yet the second hold is refused: the lock belongs to the
    // first disk's open descriptor, not to the process. The error carries the reference of the
    // refused call, 2.
    second.hold(2);
    ADD_FAILURE() << "held twice";
  } catch (const DiskError& e) {
    EXPECT_EQ(e.code(), error::device_unavailable);
    EXPECT_EQ(e.reference(), 2);
    std::string name;
    // The kernel cuts this name to 15 characters, so it is read back here and not spelled out.
    std::getline(std::ifstream("/proc/self/comm"), name);
    EXPECT_EQ(e.detail(),
              t.path().string() + " is in use by process " + std::to_string(getpid()) + " (" + name + ")");
  }
  EXPECT_FALSE(second.held());
  DataDisk copy = first;
  first.release();  // copies share one hold
  EXPECT_FALSE(copy.held());
  second.hold(2);
  second.commit(one_record(), 2);
}

// Device numbers in the table are hexadecimal and inodes decimal, so fd:01:1234 is makedev(0xfd,
// 1) with inode 1234. The line with the arrow is a process waiting for the lock, so 900 is not the
// holder. Inode 1234 on device 08:01 is another file, held by 813.
TEST(LockHolder, FoundInTheKernelsTable) {
  const std::string table =
      "1: POSIX  ADVISORY  WRITE 77 08:01:99 0 EOF\n"
      "2: FLOCK  ADVISORY  WRITE 812 fd:01:1234 0 EOF\n"
      "2: -> FLOCK  ADVISORY  WRITE 900 fd:01:1234 0 EOF\n"
      "3: FLOCK  ADVISORY  WRITE 813 08:01:1234 0 EOF\n";
  EXPECT_EQ(flock_holder_pid(table, makedev(0xfd, 1), 1234), 812);
  EXPECT_EQ(flock_holder_pid(table, makedev(8, 1), 1234), 813);
  EXPECT_EQ(flock_holder_pid(table, makedev(8, 1), 99), 0);  // a POSIX lock is not ours
  EXPECT_EQ(flock_holder_pid("", makedev(8, 1), 99), 0);
}

TEST(DataDisk, AReadScopeReadsEachFileOnceAndFollowsTheDisksOwnBatches) {
  MemoryFileOps memory;
  memory.add_folder("/B");
  memory.put("/B/" + file::item_amounts, Bytes(3 * 154, 'a'));
  FaultyFileOps counted(memory);
  DataDisk disk(counted, "/B");
  disk.hold(1);
  // Looks straight into the memory files, past the counting layer, so these comparisons do not add
  // to the read counts.
  const auto on_disk = [&](const std::string& f) { return *memory.contents("/B/" + f); };
  {
    ReadScope once(disk);
    EXPECT_EQ(*disk.read_file(file::item_amounts, 1), on_disk(file::item_amounts));
    RecordFile items = open_item_amounts(disk);
    EXPECT_EQ(*items.read_record(2, 1), Bytes(154, 'a'));
    // The file holds 3 * 154 = 462 bytes, and record 4 would start at offset 462, exactly its end.
    EXPECT_FALSE(items.read_record(4, 1));  // past the end
    EXPECT_FALSE(disk.read_file(file::checkbook_pointer, 1));

    Batch b;
    b.write(file::item_amounts, 154, 2, Bytes(154, 'b'));
    // Record 5 starts at 4 * 154 = 616, so bytes 462 to 615 become zeros and the file grows to
    // 770. The scope's copy has to grow in the same way.
    b.write(file::item_amounts, 154, 5, Bytes(154, 'c'));  // past the end: zeros between
    b.write(file::checkbook_pointer, 6, 1, encode_pointer_record(3));
    disk.commit(b, 1);
    EXPECT_EQ(*disk.read_file(file::item_amounts, 1), on_disk(file::item_amounts));
    EXPECT_EQ(*open_item_amounts(disk).read_record(5, 1), Bytes(154, 'c'));
    EXPECT_EQ(*disk.read_file(file::checkbook_pointer, 1), on_disk(file::checkbook_pointer));
    EXPECT_EQ(counted.reads_of(file::item_amounts), 1);
    // The scope remembered that this file was missing and then took its contents from the batch,
    // so it was never read from the disk.
    EXPECT_EQ(counted.reads_of(file::checkbook_pointer), 0);

    // A batch that fails may leave the disk old or new: read it again.
    Batch failing;
    failing.write(file::item_amounts, 154, 1, Bytes(154, 'd'));
    // The fault is placed by counting calls from here, so a change in the number or order of calls
    // a commit makes moves the point where it strikes.
    counted.fail_at(counted.calls() + 6, EIO, true);
    EXPECT_EQ(code_of([&] { disk.commit(failing, 1); }), error::device_io);
    // Turns the fault off, or the read that follows could fail as well.
    counted.fail_at(0, 0, false);
    EXPECT_EQ(*disk.read_file(file::item_amounts, 1), on_disk(file::item_amounts));
    EXPECT_EQ(counted.reads_of(file::item_amounts), 2);
  }
  disk.read_file(file::item_amounts, 1);  // the scope is over
  EXPECT_EQ(counted.reads_of(file::item_amounts), 3);
}
