// The command lines both programs answer without a screen.
#include <gtest/gtest.h>

#include <sstream>

#include "pwmain/program.hpp"
#include "pwsetup/program.hpp"

namespace {

using Answer = std::optional<platform::PlainAnswer>;
using Check = Answer (*)(const std::vector<std::string>&);

// An ASSERT that fails here ends only this helper, so the calling test still goes on to check the
// other program.
void expect_help_that_fits(const std::string& program, Check check) {
  Answer help = check({"--help"});
  ASSERT_TRUE(help) << program;
  EXPECT_EQ(help->status, 0);
  std::istringstream lines(help->text);
  // getline drops the newline, so the longest line that passes has 79 bytes.
  for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << program << ": " << line;
  for (const char* needed : {"$XDG_DATA_HOME", "Ctrl-C ends", "--drives=DIR", "fg resumes"})
    EXPECT_NE(help->text.find(needed), std::string::npos) << program << " lacks " << needed;
  Answer version = check({"--version"});
  ASSERT_TRUE(version);
  EXPECT_EQ(version->status, 0);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(version->text.rfind(program + " (Pennywort) ", 0), 0u) << version->text;
}

}  // namespace

TEST(CommandLine, BothHelpTextsFitAndSayWhereTheDataLivesAndHowToQuit) {
  expect_help_that_fits("pwsetup", pwsetup::answer_without_screen);
  expect_help_that_fits("pwmain", pwmain::answer_without_screen);
}

TEST(CommandLine, MainHelpNamesTheCtrlLettersOfItsFunctionKeys) {
  std::string help = pwmain::answer_without_screen({"--help"})->text;
  for (const char* pair : {"F9 Ctrl-G", "F5 Ctrl-E", "F3 Ctrl-E", "F1 Ctrl-A", "F6 Ctrl-F"})
    EXPECT_NE(help.find(pair), std::string::npos) << pair;
}

TEST(CommandLine, DrivesFolderMayBeJoinedToItsOption) {
  // No answer means that the arguments alone do not end the program with a text, whether a folder
  // is joined by "=" or drive letters stand before it.
  EXPECT_FALSE(pwsetup::answer_without_screen({"--drives=/tmp/budgets", "--drive=B=/media/usb"}));
  EXPECT_FALSE(pwmain::answer_without_screen({"A", "B", "--drives=/tmp/budgets"}));
  // As the last argument, --drives has no folder after it, which ends in status 2.
  Answer bad = pwmain::answer_without_screen({"A", "B", "--drives"});
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 2);
}
