#include "datadisk/data_disk.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"

using namespace datadisk;
namespace fs = std::filesystem;

namespace {

struct TempFolder {
  fs::path path;
  TempFolder() {
    char pattern[] = "/tmp/pwdisk.XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempFolder() {
    std::string cmd = "chattr -R -i " + path.string() + " 2>/dev/null";
    (void)std::system(cmd.c_str());
    fs::remove_all(path);
  }
};

int code_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const DiskError& e) {
    return e.code();
  }
  return 0;
}

Batch one_record() {
  Batch b;
  b.write(file::item_amounts, 154, 2, Bytes(154, 'x'));
  return b;
}

}  // namespace

TEST(DataDisk, MissingFolderFileAndRecord) {
  TempFolder t;
  DataDisk missing(real_file_ops(), (t.path / "B").string());
  EXPECT_EQ(code_of([&] { missing.require_file(file::year, 1); }), error::disk_not_ready);
  EXPECT_EQ(code_of([&] { missing.read_record(file::item_names, 14, 1, 1); }), error::disk_not_ready);
  EXPECT_EQ(code_of([&] { missing.commit(one_record(), 1); }), error::disk_not_ready);
  DataDisk empty_letter(real_file_ops(), "");
  EXPECT_EQ(code_of([&] { empty_letter.require_file(file::year, 1); }), error::disk_not_ready);

  DataDisk disk(real_file_ops(), t.path.string());
  EXPECT_EQ(code_of([&] { disk.require_file(file::year, 1); }), error::file_not_found);
  EXPECT_FALSE(disk.read_record(file::item_names, 14, 1, 1));
  EXPECT_FALSE(fs::exists(t.path / file::item_names));  // reading never creates
  std::ofstream(t.path / file::item_names) << "Income        Rent";
  EXPECT_TRUE(disk.read_record(file::item_names, 14, 1, 1));
  EXPECT_FALSE(disk.read_record(file::item_names, 14, 2, 1));  // a short record
  EXPECT_FALSE(disk.read_record(file::item_names, 14, 99, 1));
}

TEST(DataDisk, CommitWritesInPlaceAndLeavesNoJournal) {
  TempFolder t;
  DataDisk disk(real_file_ops(), t.path.string());
  disk.commit(one_record(), 1);
  EXPECT_EQ(fs::file_size(t.path / file::item_amounts), 308u);
  EXPECT_FALSE(fs::exists(t.path / file::journal));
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
  EXPECT_EQ(code_of([&] { disk.commit(one_record(), 1); }), error::disk_write_protect);
  m.set_read_only(false);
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
  std::ofstream(t.path / file::journal, std::ios::binary)
      .write(reinterpret_cast<const char*>(journal.data()), static_cast<long>(journal.size()));
  DataDisk first(real_file_ops(), t.path.string());
  first.hold(1);  // the first program, in the middle of its use
  DataDisk second(real_file_ops(), t.path.string());
  EXPECT_EQ(code_of([&] { second.recover(1); }), error::device_unavailable);
  EXPECT_EQ(code_of([&] { second.commit(one_record(), 1); }), error::device_unavailable);
  EXPECT_TRUE(fs::exists(t.path / file::journal));
  EXPECT_FALSE(fs::exists(t.path / file::item_amounts));
  first.release();
  second.recover(1);
  EXPECT_FALSE(fs::exists(t.path / file::journal));
  EXPECT_EQ(fs::file_size(t.path / file::item_amounts), 308u);
}

TEST(DataDisk, ImmutableFolderIsWriteProtect) {
  TempFolder t;
  std::string cmd = "chattr +i " + t.path.string() + " 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "chattr +i is refused here";
  DataDisk disk(real_file_ops(), t.path.string());
  EXPECT_EQ(code_of([&] { disk.commit(one_record(), 1); }), error::disk_write_protect);
}

TEST(DataDisk, FileSizeLimitIsDiskFullAndLeavesTheDiskAsItWas) {
  TempFolder t;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    Batch big;
    big.write(file::subaccount_amounts, 4, 1, Bytes(15360, 0));
    DataDisk disk(real_file_ops(), t.path.string());
    _exit(code_of([&] { disk.commit(big, 1); }));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), error::disk_full);
  EXPECT_FALSE(fs::exists(t.path / file::subaccount_amounts));
  EXPECT_FALSE(fs::exists(t.path / file::journal));
}

TEST(ErrorCodes, ByContext) {
  struct Case {
    int os_error;
    Access access;
    int code;
  };
  const Case cases[] = {
      {ENOSPC, Access::Write, 61}, {EDQUOT, Access::Write, 61},   {EFBIG, Access::Write, 61},
      {EROFS, Access::Write, 70},  {EACCES, Access::Write, 70},   {EPERM, Access::Write, 70},
      {EACCES, Access::Read, 75},  {EIO, Access::Read, 57},       {EBADMSG, Access::Read, 72},
      {ENXIO, Access::Read, 68},   {ETIMEDOUT, Access::Read, 24}, {ENOTDIR, Access::Read, 71},
      {EINVAL, Access::Write, 57},
  };
  for (const Case& c : cases) EXPECT_EQ(error_code_for(c.os_error, c.access), c.code) << c.os_error;
}
