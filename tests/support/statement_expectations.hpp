#pragma once
// Test helpers: the lines a statement should read to, and the message of a
// refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pwtool/statements/statement_reader.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace statement_testing {

struct Expected {
  int line;
  pwtool::StatementDate date;
  std::string description;
  double amount;
};

// Each line read against the one expected of it, as many as are expected;
// `what` names the statement in a failure, `file` is the name the lines carry.
inline void expect_lines(const pwtool::Statement& s, const std::vector<Expected>& lines,
                         const std::string& what, const std::string& file) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const pwtool::StatementLine& got = s.lines[i];
    const Expected& want = lines[i];
    const std::string where = what + " #" + std::to_string(i);
    EXPECT_EQ(got.line, want.line) << where;
    EXPECT_EQ(got.date, want.date) << where;
    EXPECT_EQ(got.description, want.description) << where;
    EXPECT_DOUBLE_EQ(got.amount, want.amount) << where;
    EXPECT_EQ(*got.file, file);
  }
}

// The message of the ToolError that `read` throws; "" when it throws none.
template <typename Read>
std::string refusal(Read read) {
  try {
    read();
  } catch (const pwtool::ToolError& e) {
    return e.message;
  }
  return "";
}

}  // namespace statement_testing
