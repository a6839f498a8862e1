/*
 * Checks lay_out_drives on real folders under a temporary root. The fixture makes two build
 * folders whose files hold the build's name, run passes `bin` as the running program's folder, and
 * expect_program_disk checks the finished layout. The tests cover new, empty and used folders,
 * refused and default paths, link correction with its exceptions, and an installed tree.
 */
#include "pwsetup/drives_layout.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.hpp"

namespace fs = std::filesystem;
using pwsetup::lay_out_drives;

namespace {

// A temporary folder with two builds side by side: the running one (`bin`)
// and an older one.
class Layout : public ::testing::Test {
 protected:
  Layout() {
    for (const char* build : {"bin", "old"}) {
      fs::create_directory(root / build);
      for (const char* file : {"pwmain", "sdata"}) std::ofstream(root / build / file) << build;
    }
  }
  std::string run(const fs::path& drives, bool given = true) { return run(datadisk::Drives(drives), given); }
  std::string run(const datadisk::Drives& drives, bool given = true) {
    return lay_out_drives(drives, given, (root / "bin").string());
  }
  void expect_program_disk(const fs::path& drives) {
    for (const char* file : {"pwmain", "sdata"}) {
      EXPECT_TRUE(fs::is_symlink(drives / "A" / file)) << file;
      // This reads the path stored in the link, so a link to another file with the same content
      // would fail.
      EXPECT_EQ(fs::read_symlink(drives / "A" / file), root / "bin" / file);
    }
    EXPECT_TRUE(fs::is_directory(drives / "B"));
    EXPECT_TRUE(fs::is_empty(drives / "B"));
  }
  // temp must stay above root: members are initialised in declaration order, and root refers into
  // temp.
  testing_support::TempFolder temp{"pwlayout"};
  const fs::path& root = temp.path();
};

}  // namespace

TEST_F(Layout, NewOrEmptyFolderIsLaidOutAndOneHoldingOtherThingsIsLeftAlone) {
  EXPECT_EQ(run(root / "new"), "");
  expect_program_disk(root / "new");
  fs::create_directory(root / "empty");  // mkdir ~/budgets
  EXPECT_EQ(run(root / "empty"), "");
  expect_program_disk(root / "empty");
  fs::create_directory(root / "used");
  // One file is enough to make the folder count as used; it has no links to correct, so nothing at
  // all is created.
  std::ofstream(root / "used" / "notes") << "mine";
  EXPECT_EQ(run(root / "used"), "");
  EXPECT_FALSE(fs::exists(root / "used" / "A"));
  EXPECT_FALSE(fs::exists(root / "used" / "B"));
}

TEST_F(Layout, MistypedFolderIsRefusedButTheDefaultIsMadeWithItsParents) {
  // The parent `typo` is missing too, which is what gets the path refused; a missing last folder
  // alone would be created.
  std::string problem = run(root / "typo" / "budgets");
  EXPECT_NE(problem.find("typo does not exist (check the path given to --drives)"), std::string::npos) << problem;
  EXPECT_FALSE(fs::exists(root / "typo"));
  std::ofstream(root / "plain") << "x";
  problem = run(root / "plain" / "budgets");
  EXPECT_NE(problem.find("plain is not a folder (check"), std::string::npos) << problem;
  EXPECT_EQ(run(root / "home" / ".local" / "share" / "pennywort", false), "");
  expect_program_disk(root / "home" / ".local" / "share" / "pennywort");
  std::ofstream(root / "file") << "x";
  EXPECT_NE(run(root / "file"), "");
}

TEST_F(Layout, LinksThatDangleOrLeadToAnotherBuildArePutRightButRealFilesAndMappedDrivesNot) {
  fs::path drives = root / "drives";
  fs::create_directories(drives / "A");
  fs::create_directories(drives / "B");
  fs::create_symlink(root / "gone" / "pwmain", drives / "A" / "pwmain");  // dangles
  fs::create_symlink(root / "old" / "sdata", drives / "A" / "sdata");     // another build
  EXPECT_EQ(run(drives), "");
  expect_program_disk(drives);
  EXPECT_FALSE(fs::exists(drives / "A" / ".pwmain.new"));

  // A copy made by the person stays a copy.
  fs::remove(drives / "A" / "pwmain");
  // The link is removed first, because writing through it would change the file in `bin`.
  std::ofstream(drives / "A" / "pwmain") << "copy";
  EXPECT_EQ(run(drives), "");
  EXPECT_FALSE(fs::is_symlink(drives / "A" / "pwmain"));
  // The copy starts with c, while the build's file would give b.
  EXPECT_EQ(std::ifstream(drives / "A" / "pwmain").rdbuf()->sgetc(), 'c');

  // A folder mapped as drive A is the person's, and so is the drives
  // folder's own A while A is mapped elsewhere.
  fs::create_directory(root / "stick");
  fs::create_symlink(root / "old" / "pwmain", root / "stick" / "pwmain");
  fs::remove(drives / "A" / "sdata");
  fs::create_symlink(root / "old" / "sdata", drives / "A" / "sdata");
  datadisk::Drives mapped(drives.string());
  mapped.map('A', (root / "stick").string());
  // Drive A is now `stick`, so own_program_drive returns false and both folders keep their links
  // into `old`.
  EXPECT_EQ(run(mapped), "");
  EXPECT_EQ(fs::read_symlink(root / "stick" / "pwmain"), root / "old" / "pwmain");
  EXPECT_EQ(fs::read_symlink(drives / "A" / "sdata"), root / "old" / "sdata");
  datadisk::Drives onto_a(drives.string());
  // A is still drive A here, but C leads to the same folder, and that shared use alone prevents
  // the correction.
  onto_a.map('C', (drives / "A").string());
  EXPECT_EQ(run(onto_a), "");
  EXPECT_EQ(fs::read_symlink(drives / "A" / "sdata"), root / "old" / "sdata");
}

TEST_F(Layout, AnInstalledUtilityLinksTheInstalledProgramDisk) {
  fs::create_directories(root / "usr" / "bin");
  fs::create_directories(root / "usr" / "share" / "pennywort");
  std::ofstream(root / "usr" / "bin" / "pwmain") << "installed";
  // There is no `sdata` beside this `pwmain`, so the lookup falls back to share/pennywort, and the
  // stored path has its `..` removed.
  std::ofstream(root / "usr" / "share" / "pennywort" / "sdata") << "installed";
  EXPECT_EQ(lay_out_drives(datadisk::Drives(root / "home"), true, (root / "usr" / "bin").string()), "");
  EXPECT_EQ(fs::read_symlink(root / "home" / "A" / "pwmain"), root / "usr" / "bin" / "pwmain");
  EXPECT_EQ(fs::read_symlink(root / "home" / "A" / "sdata"), root / "usr" / "share" / "pennywort" / "sdata");
}
