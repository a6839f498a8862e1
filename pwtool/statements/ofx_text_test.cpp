// OFX as banks write it beyond the fixtures: other line ends, elements out
// of their order, and files whose text libofx does not read whole.
#include <gtest/gtest.h>

#include <fstream>

#include "pwtool/statements/statement_reader.hpp"
#include "pwtool/disk/tool_context.hpp"

using namespace pwtool;

namespace {

const CheckbookRules no_columns = parse_checkbook_rules("default = \"1600\"\n", "rules.toml");

std::string checking_ofx() {
  std::ifstream in(std::string(PW_FIXTURES) + "/checking-2026.ofx", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string replaced_everywhere(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The statement as read from a file of `text`.
Statement read_text(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return read_statement(path, no_columns.layout);
}

}  // namespace

TEST(OfxText, LineEndsAndElementsOutOfOrderReadAsTheFixture) {
  const std::string lf = checking_ofx();
  const Statement want = read_text("lf.ofx", lf);
  ASSERT_EQ(want.lines.size(), 3u);
  // An industry code after each name, where the element order puts it
  // before (on the same line, so the lines keep their numbers): libofx then
  // drops the name.
  std::string sic = lf;
  for (std::size_t at = sic.find("<NAME>"); at != std::string::npos; at = sic.find("<NAME>", at + 1))
    sic.insert(sic.find('\n', at), "<SIC>6513");
  const std::pair<const char*, std::string> cases[] = {
      {"crlf.ofx", replaced_everywhere(lf, "\n", "\r\n")},
      {"sic.ofx", sic},
  };
  for (const auto& [name, text] : cases) {
    Statement got = read_text(name, text);
    ASSERT_EQ(got.lines.size(), want.lines.size()) << name;
    for (std::size_t i = 0; i < want.lines.size(); ++i) {
      EXPECT_EQ(got.lines[i].line, want.lines[i].line) << name << " #" << i;
      EXPECT_EQ(got.lines[i].date, want.lines[i].date) << name << " #" << i;
      EXPECT_EQ(got.lines[i].description, want.lines[i].description) << name << " #" << i;
      EXPECT_DOUBLE_EQ(got.lines[i].amount, want.lines[i].amount) << name << " #" << i;
    }
  }
}

TEST(OfxText, TransactionsLibofxDoesNotCountAlikeAreRefused) {
  // A STMTTRN in a comment: libofx skips it, the text shows it; paired by
  // their order the lines would take each other's dates and amounts.
  std::string text = checking_ofx();
  text.insert(text.find("<BANKTRANLIST>"), "<!-- <STMTTRN> -->");
  std::string got;
  try {
    read_text("comment.ofx", text);
  } catch (const ToolError& e) {
    got = e.message;
  }
  EXPECT_EQ(got, ::testing::TempDir() + "comment.ofx: libofx reads 3 transactions where the file holds 4 "
                                        "STMTTRN: is it damaged?");
}

TEST(OfxText, LibofxReadsTheBytesThatWereRead) {
  // The path is only named: a file changed or gone since it was read does
  // not count.
  Statement s = parse_statement(checking_ofx(), "/nonexistent/checking.ofx", no_columns.layout);
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[1].description, "LANDLORD PROPERTIES");
  EXPECT_EQ(*s.lines[1].file, "/nonexistent/checking.ofx");
}
