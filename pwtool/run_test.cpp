#include "pwtool/run.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = pwtool::run(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace

TEST(ToolCommandLine, HelpVersionAndBadLines) {
  Outcome help = tool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("export"), std::string::npos);
  EXPECT_EQ(tool({"--version"}).out, "pwtool (Pennywort) 0.1.0\n");
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{}, {"frobnicate"}, {"--no-such-option"}}) {
    Outcome o = tool(bad);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}
