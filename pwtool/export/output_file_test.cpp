// --output: the export written whole or not at all, never over a drive's files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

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
  // Through a link, the file it names is written and the link stays.
  fs::create_symlink("year.csv", tmp.path() / "link.csv");
  tmp.write("year.csv", "old");
  ASSERT_EQ(export_to(d, (tmp.path() / "link.csv").string()).status, 0);
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "link.csv"));
  EXPECT_EQ(tmp.read("year.csv"), whole);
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
