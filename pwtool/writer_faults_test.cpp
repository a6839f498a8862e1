// What each writer says when the disk fails under it: before the commit
// point, the folder, the file and that nothing was written (and nothing
// was); after it, status 0 and a line that the journal holds the change,
// which the next use completes.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "datadisk/batch_sequence.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "pwtool/run.hpp"
#include "datadisk/passing_file_ops.hpp"
#include "support/tool_disk.hpp"

using datadisk::SheetKind;
using pwtool_testing::Outcome;
using pwtool_testing::ToolDisk;

namespace {

// Writes that fail by the file they go to: the journal's, or every one after
// the journal has been written.
class FailingWrites : public datadisk::PassingFileOps {
 public:
  enum class At { Journal, AfterJournal };
  FailingWrites(datadisk::FileOps& inner, At at) : PassingFileOps(inner), at_(at) {}
  long long pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) override {
    bool journal = name_of(fd) == datadisk::file::journal;
    if (at_ == At::Journal && journal) return -ENOSPC;
    if (at_ == At::AfterJournal && journaled_) return -EIO;
    journaled_ = journaled_ || journal;
    return PassingFileOps::pwrite(fd, data, n, offset);
  }

 private:
  At at_;
  bool journaled_ = false;
};

struct Writer {
  std::vector<std::string> args;
  std::string folder;      // the one it writes
  std::string first_file;  // the first it changes in place
  std::vector<std::vector<std::string>> before = {};  // what the disk went through first
};

const std::vector<std::string> copy_into_4 = {"copy-budget", "/B", "--from", "3", "--to", "4"};

const Writer writers[] = {
    {{"copy-budget", "/B", "--from", "3", "--to", "4-5"}, "/B", "pwdata3"},
    {{"new-year", "/B", "/N", "--year", "1991"}, "/N", "year"},
    {{"check", "--repair", "/B"}, "/B", "pwdata3"},
    {{"demo", "/N"}, "/N", "year"},
    {{"undo", "/B"}, "/B", "pwdata3", {copy_into_4}},
    {{"redo", "/B"}, "/B", "pwdata3", {copy_into_4, {"undo", "/B"}}},
};

// A disk with a month to copy and a total for the repair to mend.
struct WriterDisk : ToolDisk {
  explicit WriterDisk(const Writer& w) {
    month(SheetKind::Budget, 3, {{1, 1000}, {11, 50}});
    item(SheetKind::Budget, 3, 2, 999);
    for (const auto& args : w.before) EXPECT_EQ(tool(args).status, 0);
  }
  // The disk's files but its history, whose entries carry their time and
  // may hold one of a change that never landed.
  std::map<std::string, std::vector<std::uint8_t>> data() const {
    auto all = snapshot();
    std::erase_if(all, [](const auto& f) { return f.first.ends_with("/" + datadisk::file::history); });
    return all;
  }
  Outcome through(datadisk::FileOps& ops, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = pwtool::run(args, out, err, ops);
    return {status, out.str(), err.str()};
  }
};

}  // namespace

TEST(WriterFaults, EachWriterSaysWhatBecameOfItsChange) {
  for (const Writer& w : writers) {
    const std::string name = w.args[0];
    WriterDisk clean(w);
    Outcome done = clean.tool(w.args);
    ASSERT_EQ(done.status, 0) << name << done.err;
    ASSERT_EQ(done.err, "");

    // The journal's write fails.
    WriterDisk full(w);
    auto before = full.data();
    FailingWrites no_space(full.files, FailingWrites::At::Journal);
    Outcome o = full.through(no_space, w.args);
    EXPECT_EQ(o.status, 2) << name;
    EXPECT_EQ(o.out, "") << name;
    EXPECT_EQ(o.err, "pwtool: " + w.folder + ": pwjrnl: Disk Full (error 61); nothing was written\n") << name;
    EXPECT_EQ(full.data(), before) << name;
    // No mark is left to hold up a reader, nor a file in a folder that had none.
    const auto* mark = full.files.contents(w.folder + "/" + datadisk::file::batch_sequence);
    if (w.folder == "/N") {
      EXPECT_EQ(mark, nullptr) << name;
    } else {
      ASSERT_NE(mark, nullptr) << name;
      EXPECT_FALSE(datadisk::decode_sequence(*mark)->in_progress()) << name;
    }

    // Every write after the journal's fails: the change is kept, and the
    // next use completes it.
    WriterDisk failing(w);
    FailingWrites io(failing.files, FailingWrites::At::AfterJournal);
    o = failing.through(io, w.args);
    EXPECT_EQ(o.status, 0) << name;
    EXPECT_EQ(o.out, done.out) << name;
    EXPECT_EQ(o.err, "pwtool: " + w.folder + ": " + w.first_file +
                         ": Device I/O Error (error 57); the change is saved in the journal and will be "
                         "completed on the next use\n")
        << name;
    EXPECT_NE(failing.files.contents(w.folder + "/" + datadisk::file::journal), nullptr) << name;
    datadisk::DataDisk next_use(failing.files, w.folder);
    next_use.recover(0);
    EXPECT_EQ(failing.data(), clean.data()) << name;
  }
}

TEST(WriterFaults, AJournalThatCannotBeCompletedStaysForTheNextUse) {
  WriterDisk d(writers[0]);
  FailingWrites cut(d.files, FailingWrites::At::AfterJournal);
  ASSERT_EQ(d.through(cut, {"copy-budget", "/B", "--from", "3", "--to", "4"}).status, 0);
  datadisk::FaultyFileOps failing(d.files);
  failing.fail_write_at(1, EIO, true);
  Outcome o = d.through(failing, {"check", "--repair", "/B"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            "pwtool: /B: completing the journal left behind failed (Device I/O Error (error 57)): it stays, "
            "and will be completed on the next use; nothing else was written\n");
  EXPECT_NE(d.files.contents("/B/" + datadisk::file::journal), nullptr);
}
