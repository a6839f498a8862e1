/*
 * Takes one temporary folder through successive states, each step building on the files left by
 * the one before, and checks the exact wording.
 */
#include "datadisk/waiting_for.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "datadisk/disk_error.hpp"
#include "support/temp_folder.hpp"

namespace fs = std::filesystem;
using datadisk::waiting_for;

TEST(WaitingFor, NamesTheFolderTheFirstMissingFileOrTheJournal) {
  testing_support::TempFolder temp("pwwait");
  const fs::path& b = temp.path();
  const std::string files[] = {"year", "pwdata1"};
  std::string folder = b.string();
  // The missing folder is named, although both files are missing too.
  EXPECT_EQ(waiting_for(folder + "/none", 71, files), "the folder " + folder + "/none (Disk Not Ready)");
  EXPECT_EQ(waiting_for(folder, 53, files), "the file " + folder + "/year (File Not Found)");
  std::ofstream(b / "year") << "1990";
  // With year now present, the search moves on to the second name in the list.
  EXPECT_EQ(waiting_for(folder, 53, files), "the file " + folder + "/pwdata1 (File Not Found)");
  std::ofstream(b / "pwjrnl") << "x";
  EXPECT_EQ(waiting_for(folder, 70, files),
            "the journal " + folder + "/pwjrnl to be applied (Disk Write Protect)");
  // The journal has to go first, since it would be reported ahead of the general answer.
  fs::remove(b / "pwjrnl");
  // Code 75 has no message of its own, so its number is shown.
  EXPECT_EQ(waiting_for(folder, 75, files), "the disk in " + folder + " (error 75)");
}
