// --output: the export written whole or not at all, never over a drive's files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "support/other_programs.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_disk.hpp"

namespace fs = std::filesystem;
using testing_support::TempFolder;
using pwtool_testing::ToolDisk;

namespace {

const std::vector<std::string> export_all = {"export", "/B", "--report", "all", "--format", "csv"};

pwtool_testing::Outcome export_to(ToolDisk& d, const std::string& file,
                                  std::vector<std::string> before = {}) {
  before.insert(before.end(), export_all.begin(), export_all.end());
  before.insert(before.end(), {"--output", file});
  return d.tool(before);
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

}  // namespace

TEST(OutputFile, WrittenWholeInPlaceOfStandardOutput) {
  TempFolder tmp;
  ToolDisk d;
  const std::string whole = d.tool(export_all).out;
  auto o = export_to(d, (tmp.path() / "year.csv").string());
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(tmp.read("year.csv"), whole);
  // Again over it: replaced, its mode kept, nothing else left in the folder.
  tmp.write("year.csv", "old");
  fs::permissions(tmp.path() / "year.csv", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(export_to(d, (tmp.path() / "year.csv").string()).status, 0);
  EXPECT_EQ(tmp.read("year.csv"), whole);
  EXPECT_EQ(fs::status(tmp.path() / "year.csv").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(names_in(tmp.path()), std::set<std::string>{"year.csv"});
  // A link among the folders above the file is the person's own.
  fs::create_symlink(tmp.path(), tmp.path() / "here");
  ASSERT_EQ(export_to(d, (tmp.path() / "here" / "again.csv").string()).status, 0);
  EXPECT_EQ(tmp.read("again.csv"), whole);
}

TEST(OutputFile, ASymbolicLinkAsTheFileIsRefusedAndItsTargetUntouched) {
  TempFolder tmp;
  ToolDisk d;
  tmp.write("target", "keep");
  ASSERT_EQ(::chmod((tmp.path() / "target").c_str(), 0600), 0);
  // Also in a folder that anyone may write to, where the link is another's.
  fs::create_directory(tmp.path() / "shared");
  ASSERT_EQ(::chmod((tmp.path() / "shared").c_str(), 01777), 0);
  for (const std::string link : {"link.csv", "shared/link.csv"}) {
    fs::create_symlink(tmp.path() / "target", tmp.path() / link);
    if (link.starts_with("shared")) ::lchown((tmp.path() / link).c_str(), 65534, 65534);
    const std::string path = (tmp.path() / link).string();
    auto o = export_to(d, path);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "pwtool: Device I/O Error (error 57): --output " + path +
                         " is a symbolic link, which is not followed; nothing was written\n");
    EXPECT_TRUE(fs::is_symlink(tmp.path() / link));
  }
  EXPECT_EQ(tmp.read("target"), "keep");
  EXPECT_EQ(names_in(tmp.path()), (std::set<std::string>{"link.csv", "shared", "target"}));
  EXPECT_EQ(names_in(tmp.path() / "shared"), std::set<std::string>{"link.csv"});
}

TEST(OutputFile, ATemporaryFileWhoseRunIsGoneIsRemovedAndALiveOneKept) {
  TempFolder tmp;
  ToolDisk d;
  // Left by a killed run (its lock went with it), one of a run still writing,
  // and one beside another file.
  tmp.write(".year.csv.pwtool-4242-0", "half");
  tmp.write(".year.csv.pwtool-4243-0", "writing");
  tmp.write(".other.csv.pwtool-4244-0", "other");
  int live = ::open((tmp.path() / ".year.csv.pwtool-4243-0").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  ASSERT_EQ(export_to(d, (tmp.path() / "year.csv").string()).status, 0);
  ::close(live);
  EXPECT_EQ(names_in(tmp.path()),
            (std::set<std::string>{"year.csv", ".year.csv.pwtool-4243-0", ".other.csv.pwtool-4244-0"}));
}

TEST(OutputFile, RefusedWithNothingWritten) {
  TempFolder tmp;
  ToolDisk d;
  fs::create_directory(tmp.path() / "folder");
  // A drive folder: one that holds a data disk's file, or a drive's folder
  // by the drive options, though still empty.
  fs::create_directory(tmp.path() / "drive");
  tmp.write("drive/pwdata3", "data");
  fs::create_directories(tmp.path() / "drives" / "C");
  fs::create_symlink(tmp.path() / "drive" / "pwdata3", tmp.path() / "to-data");
  ASSERT_EQ(mkfifo((tmp.path() / "pipe").c_str(), 0644), 0);
  const std::string drives = (tmp.path() / "drives").string();
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"folder", {}},
      {"folder/", {}},
      {"missing/x.csv", {}},
      {"drive/pwdata1", {}},
      {"drive/pwdata3", {}},
      {"to-data", {}},
      {"pipe", {}},
      {"drives/C/year", {"--drives", drives}},
  };
  for (const auto& [file, before] : cases) {
    auto o = export_to(d, (tmp.path() / file).string(), before);
    EXPECT_EQ(o.status, 2) << file;
    EXPECT_NE(o.err.find("--output"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
  EXPECT_EQ(names_in(tmp.path() / "drive"), std::set<std::string>{"pwdata3"});
  EXPECT_EQ(tmp.read("drive/pwdata3"), "data");
  EXPECT_TRUE(fs::is_fifo(tmp.path() / "pipe"));
  EXPECT_TRUE(fs::is_empty(tmp.path() / "folder"));
  EXPECT_TRUE(fs::is_empty(tmp.path() / "drives" / "C"));
  // Any other name in a drive folder is the person's own file.
  EXPECT_EQ(export_to(d, (tmp.path() / "drive" / "2024.csv").string()).status, 0);
}

TEST(OutputFile, AFailedWriteLeavesTheOldFile) {
  TempFolder tmp;
  ToolDisk d;
  tmp.write("year.csv", "old");
  // A file size limit makes the write fail part way, as a full disk does.
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto o = export_to(d, (tmp.path() / "year.csv").string());
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("cannot write"), std::string::npos) << o.err;
  EXPECT_EQ(tmp.read("year.csv"), "old");
  EXPECT_EQ(names_in(tmp.path()), std::set<std::string>{"year.csv"});
}
