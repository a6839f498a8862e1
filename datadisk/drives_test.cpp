/*
 * Checks the parser and the drive mapping together, going from argument words to resolved paths
 * and back to arguments.
 */
#include "datadisk/drives.hpp"

#include <gtest/gtest.h>

using namespace datadisk;

TEST(Drives, LettersAreFoldersUnlessMapped) {
  // The mapping uses a lower-case c, yet the lookups and the output below use C.
  CommandLine cl = parse_command_line({"A", "B", "--drives", "/d", "--drive", "c=/elsewhere"}, "/def");
  ASSERT_EQ(cl.error, "");
  EXPECT_EQ(cl.positional, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(cl.drives.path('B', "pwdata1"), "/d/B/pwdata1");
  EXPECT_EQ(cl.drives.path('C', "lkdata"), "/elsewhere/lkdata");
  // 0 is outside A to D, so the path is empty and not a file below the base.
  EXPECT_EQ(cl.drives.path(0, "sdata"), "");
  EXPECT_EQ(cl.drives.as_arguments(),
            (std::vector<std::string>{"--drives", "/d", "--drive", "C=/elsewhere"}));
  EXPECT_EQ(parse_command_line({}, "/def").drives.folder('A'), "/def/A");
  // Joined and separate values must yield the same mapping.
  CommandLine joined = parse_command_line({"--drives=/d", "--drive=c=/elsewhere"}, "/def");
  EXPECT_EQ(joined.drives.as_arguments(), cl.drives.as_arguments());
}

TEST(Drives, BadCommandLinesSayWhy) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--drives"}, {"--drive", "E=/x"}, {"--drive", "A"}, {"--bogus"}, {"--help=x"}, {"--drive=A"}})
    EXPECT_NE(parse_command_line(args, "/def").error, "") << args[0];
  EXPECT_TRUE(parse_command_line({"--help"}, "/def").help);
}
