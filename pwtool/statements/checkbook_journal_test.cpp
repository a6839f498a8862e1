// A journal in the checkbook folder: readers leave it alone, and writers say
// truthfully what became of it.
#include <gtest/gtest.h>

#include <cerrno>

#include "datadisk/batch.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "support/checkbook_workspace.hpp"
#include "datadisk/passing_file_ops.hpp"

using namespace checkbook_testing;

namespace {

const std::string folder = "/disk/cb";
const std::string journal_path = folder + "/" + datadisk::file::journal;

const std::string rules_text =
    "default = \"1600\"\n[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n";

// Checkbook files of three entries in a folder in memory.
struct ThreeEntries {
  datadisk::MemoryFileOps files;
  ThreeEntries() {
    files.add_folder(folder);
    files.put(folder + "/pointer", datadisk::encode_pointer_record(3));
    // Three whole records, as many as the pointer counts; their filler differs from the 'y' of the
    // journal's fourth entry.
    files.put(folder + "/lkdata", Bytes(3 * 61, 'x'));
  }
  // Looks into the memory files directly and not through a DataDisk, so that counting does not
  // itself touch a journal in the folder. The pointer file must be there.
  int count() const { return datadisk::decode_pointer_count(*files.contents(folder + "/pointer")); }
};

// A fourth entry appended, as a writer's journal holds it.
Bytes journal_of_a_fourth_entry() {
  datadisk::Batch batch;
  // The pointer comes before the entry in the batch. The last test depends on this order: when
  // lkdata then fails, the pointer already counts 4.
  batch.write(datadisk::file::checkbook_pointer, 6, 1, datadisk::encode_pointer_record(4));
  batch.write(datadisk::file::checkbook_entries, 61, 4, Bytes(61, 'y'));
  return datadisk::encode_journal(batch);
}

// Another program's journal lands just after a reader first looked for
// one, and that program is killed before it holds the disk again.
class JournalLandsAfterTheLook : public PassingFileOps {
 public:
  JournalLandsAfterTheLook(datadisk::MemoryFileOps& files, Bytes journal)
      : PassingFileOps(files), files_(files), journal_(std::move(journal)) {}
  int file_status(int folder_fd, const std::string& name, datadisk::FileStatus& status) override {
    if (name == datadisk::file::journal) looked_ = true;
    return PassingFileOps::file_status(folder_fd, name, status);
  }
  int open(int folder_fd, const std::string& name, int flags) override {
    int fd = PassingFileOps::open(folder_fd, name, flags);
    // The put comes after the open has failed, so the caller still gets -ENOENT although the
    // journal is there from now on. looked_ holds it back until the status of the journal has been
    // asked for once, and landed_ keeps it from being put a second time.
    if (name == datadisk::file::journal && fd == -ENOENT && looked_ && !landed_) {
      files_.put(journal_path, journal_);
      landed_ = true;
    }
    return fd;
  }

 private:
  // The same memory files that the base class passes calls to; the put above goes to them without
  // passing through these overrides. They must outlive this object.
  datadisk::MemoryFileOps& files_;
  Bytes journal_;
  bool looked_ = false, landed_ = false;
};

// A full disk half-way through the journal, and its removal failing once.
class JournalTornByAFullDisk : public PassingFileOps {
 public:
  using PassingFileOps::PassingFileOps;
  long long pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) override {
    // The name is compared first, so the counter moves for writes to the journal alone. It is 0 at
    // the first and 1 at the second, which both go on to the next line; from the third on the
    // write passes through.
    if (name_of(fd) != datadisk::file::journal || journal_writes_++ > 1)
      return PassingFileOps::pwrite(fd, data, n, offset);
    // The counter has moved on by now: at 1 half of the bytes are written and a short count is
    // returned, at 2 the disk is full.
    return journal_writes_ == 1 ? PassingFileOps::pwrite(fd, data, n / 2, offset) : -ENOSPC;
  }
  int unlink(int folder_fd, const std::string& name) override {
    // The first removal of the journal fails and leaves the torn file in place; a later one passes
    // through. Other files do not move the counter.
    if (name == datadisk::file::journal && unlinks_++ == 0) return -EIO;
    return PassingFileOps::unlink(folder_fd, name);
  }

 private:
  int journal_writes_ = 0, unlinks_ = 0;
};

// Every write to lkdata fails.
class EntriesCannotBeWritten : public PassingFileOps {
 public:
  using PassingFileOps::PassingFileOps;
  long long pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) override {
    // Writes to pointer and to the journal still succeed, so a batch can get part of the way.
    return name_of(fd) == datadisk::file::checkbook_entries ? -EIO : PassingFileOps::pwrite(fd, data, n, offset);
  }
};

}  // namespace

TEST(CheckbookJournal, AReaderLeavesAJournalThatLandsWhileItReads) {
  Workspace w;
  std::string bank = w.put("bank.csv", "Date,Text,Amount\n2026-03-02,Grocer,-5\n");
  std::string rules = w.put("rules.toml", rules_text);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"checkbook", "--show", folder},
        std::vector<std::string>{"checkbook", bank, "--rules", rules, "--out", folder, "--dry-run"},
        std::vector<std::string>{"checkbook", bank, "--rules", rules, "--out", folder, "--dry-run",
                                 "--append"}}) {
    // Each command gets a disk and a wrapper of its own: the journal of the round before would
    // still be in the folder, and landed_ would still be set.
    ThreeEntries m;
    const Bytes lkdata = *m.files.contents(folder + "/lkdata");
    JournalLandsAfterTheLook meanwhile(m.files, journal_of_a_fourth_entry());
    Outcome o = tool(args, meanwhile);
    EXPECT_EQ(o.status, 2) << args[2] << o.out;
    EXPECT_NE(o.err.find(folder + ": a journal left behind by a write that did not finish"), std::string::npos)
        << o.err;
    // As the other program left it: its journal, not yet completed.
    EXPECT_EQ(m.count(), 3) << args[2];
    EXPECT_EQ(*m.files.contents(folder + "/lkdata"), lkdata) << args[2];
    ASSERT_NE(m.files.contents(journal_path), nullptr) << args[2];
    // Compared byte for byte with a fresh encoding of the same batch, so a journal that was
    // completed, shortened or rewritten in another form fails here.
    EXPECT_EQ(*m.files.contents(journal_path), journal_of_a_fourth_entry()) << args[2];
  }
}

// The append must fail with status 2, and its claim that nothing was written must hold on the disk
// as well as in the message.
TEST(CheckbookJournal, AJournalTornByAFullDiskIsNoAppendedStatement) {
  Workspace w;
  std::string bank = w.put("bank.csv", "Date,Text,Amount\n2026-03-02,Grocer,-5\n2026-03-03,Grocer,-6\n");
  std::string rules = w.put("rules.toml", rules_text);
  ThreeEntries m;
  JournalTornByAFullDisk full(m.files);
  Outcome o = tool({"checkbook", bank, "--rules", rules, "--out", folder, "--append"}, full);
  EXPECT_EQ(o.status, 2) << o.out;
  EXPECT_EQ(o.out.find("pointer and lkdata hold"), std::string::npos) << o.out;
  EXPECT_NE(o.err.find(folder + ": the write failed (Disk Full (error 61)"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("nothing was written, the checkbook files are as they were"), std::string::npos)
      << o.err;
  EXPECT_EQ(m.count(), 3);
  // The wrapper made the first removal fail, so the journal can be gone only if its removal was
  // tried again.
  EXPECT_EQ(m.files.contents(journal_path), nullptr);
}

// The disk starts with a journal from an earlier write, and completing it gets as far as the
// pointer before lkdata fails. The disk has changed by then, so the message may say only that
// nothing else was written.
TEST(CheckbookJournal, ACompletionCutShortIsNotCalledNothingWritten) {
  Workspace w;
  std::string bank = w.put("bank.csv", "Date,Text,Amount\n2026-03-02,Grocer,-5\n");
  std::string rules = w.put("rules.toml", rules_text);
  const std::vector<std::string> append = {"checkbook", bank, "--rules", rules, "--out", folder, "--append"};
  ThreeEntries m;
  m.files.put(journal_path, journal_of_a_fourth_entry());
  EntriesCannotBeWritten failing(m.files);
  Outcome o = tool(append, failing);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(m.count(), 4);  // the pointer of the journal was written again
  // The whole error text is compared, so a further or differing claim about the disk fails the
  // test too.
  EXPECT_EQ(o.err,
            "pwtool: " + folder +
                ": completing the journal that a cut-short write left behind failed (Device I/O Error (error "
                "57)): it will be completed on the next use (a checkbook run with --out, or pwtool check "
                "--repair " +
                folder + "); nothing else was written\n");
  // The same command on the same files, now without the failing wrapper: it finishes the journal
  // first, which makes 4 entries, and then adds the one line of bank.csv, which makes 5.
  o = tool(append, m.files);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("completed or dropped the journal"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("hold 5 entries (4 before, 1 added)"), std::string::npos) << o.out;
}
