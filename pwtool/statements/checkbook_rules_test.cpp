/*
 * Checks rules text from parsing to use: which rule gives a description its code, what layout the
 * [columns] and [format] tables yield, and with which message a bad text is refused. The tests
 * hand literal TOML to parse_checkbook_rules, with "rules.toml" as the path that messages begin
 * with, and the first one passes the parsed rules on to code_for. They share one valid [columns]
 * table, and the line numbers expected in refusals count from its length.
 */
#include "pwtool/statements/checkbook_rules.hpp"

#include <gtest/gtest.h>

#include "pwtool/disk/tool_context.hpp"
#include "support/statement_expectations.hpp"

using namespace pwtool;

namespace {

const std::string columns = "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n";

// The parse goes in as a lambda, so that the helper runs it and can hand back the refusal's
// message as text.
std::string refusal(const std::string& text) {
  return statement_testing::refusal([&] { parse_checkbook_rules(text, "rules.toml"); });
}

}  // namespace

// One rule set serves all cases, because the outcome depends on rule order. "SALARY ACME" at 2500
// fits both salary rules and gets 0101 from the earlier; at -10 the credit filter passes that rule
// over and the search goes on to 1401.
TEST(CheckbookRules, FirstMatchingRuleWinsThenTheDefault) {
  // `default` has to stand before the [columns] text, or it would be read as a key of that table.
  // The four backslashes before b are halved by C++ and again by TOML, which leaves the word
  // boundary \b for the regex.
  CheckbookRules r =
      parse_checkbook_rules("default = \"1600\"\n" + columns +
                                "[[rule]]\ncontains = \"GROCER\"\ncode = \"0501\"\n"
                                "[[rule]]\nregex = \"^salary\\\\b\"\nsign = \"credit\"\ncode = \"0101\"\n"
                                "[[rule]]\ncontains = \"salary\"\ncode = \"1401\"\n"
                                "[[rule]]\ncontains = \"müller\"\nsign = \"debit\"\ncode = \"0810\"\n"
                                "[[rule]]\ncontains = \"corner\"\ncode = \"0900\"\n"
                                "[[rule]]\ncontains = \"ŁÓDŹ\"\ncode = \"0300\"\n"
                                "[[rule]]\ncontains = \"(1+1)\"\ncode = \"0400\"\n",
                            "rules.toml");
  struct Case {
    const char* description;
    // Signed as the bank gives it, money in positive; a rule's sign filter is tested against it.
    double amount;
    const char* code;
  };
  // "Shop 11" guards the literal reading of `contains`: taken as an expression, (1+1) would match
  // "11" and give 0400 instead of the default. The zero amount meets a rule without a sign, so it
  // shows only that such a rule takes zero.
  const Case cases[] = {
      {"Corner Grocer", -5, "0501"},       // the first of two matching rules
      {"SALARY ACME", 2500, "0101"},       // a regular expression, case-insensitive
      {"SALARY ACME", -10, "1401"},        // money out: the credit rule does not take it
      {"Salaryman Books", 10, "1401"},     // \b: not a salary
      {"Apotheke MÜLLER", -18.9, "0810"},  // case folded beyond ASCII
      {"Apotheke Müller", 18.9, "1600"},   // money in: the debit rule does not take it
      {"Post office", -7.8, "1600"},       // no rule: the default
      {"Corner shop", 0, "0900"},
      {"bar łódź", -3, "0300"},    // case folded for every letter, as a regex folds it
      {"Shop (1+1)", -2, "0400"},  // a literal: signs of expressions are plain text
      {"Shop 11", -2, "1600"},
  };
  for (const Case& c : cases) EXPECT_EQ(code_for(r, c.description, c.amount), c.code) << c.description;
  // The description that just fell through to 1600 must now give no code at all, not an empty
  // text.
  r.default_code.reset();
  EXPECT_EQ(code_for(r, "Post office", -7.8), std::nullopt);
}

TEST(CheckbookRules, LayoutDefaultsAndSettings) {
  CheckbookRules d = parse_checkbook_rules(columns, "rules.toml");
  EXPECT_EQ(d.layout.date_format.form(), "%Y-%m-%d");
  // date_format holds a value even when none was written, so this flag is what tells the default
  // from a chosen format.
  EXPECT_FALSE(d.layout.date_given);
  EXPECT_EQ(d.layout.decimal, '.');
  EXPECT_FALSE(d.layout.delimiter);
  EXPECT_TRUE(d.layout.encoding.empty());
  EXPECT_FALSE(d.layout.money_out_positive);
  EXPECT_TRUE(d.layout.header);
  // A text with a layout and no rules is accepted.
  EXPECT_TRUE(d.rules.empty());
  // The delimiter reaches TOML as a backslash and a t in quotes, and TOML turns that escape into
  // the single tab character expected below.
  CheckbookRules s = parse_checkbook_rules(columns +
                                               "[format]\ndate = \"%m/%d/%Y\"\ndecimal = \",\"\n"
                                               "delimiter = \"\\t\"\nencoding = \"Latin-1\"\n"
                                               "money_out = \"positive\"\nskip = 3\n",
                                           "rules.toml");
  EXPECT_EQ(s.layout.date_format.form(), "%m/%d/%Y");
  EXPECT_EQ(s.layout.decimal, ',');
  EXPECT_EQ(s.layout.delimiter, '\t');
  // The name is stored as resolved, not as written: Latin-1 is read as windows-1252, which differs
  // from it only in the bytes 0x80 to 0x9F.
  EXPECT_EQ(s.layout.encoding, "windows-1252");
  EXPECT_TRUE(s.layout.money_out_positive);
  EXPECT_EQ(s.layout.skip, 3);
}

TEST(CheckbookRules, BadRulesAreRefusedWithFileAndLine) {
  struct Case {
    std::string text, message;
  };
  // Codes fail on either half: 1701 has category 17, 0111 has sub-account 11, 0001 has category
  // 00. "Af" and "AF" count as the same direction text because case is ignored. Backreferences and
  // lookaround are refused because RE2 has neither. `rule = "x"` after the columns is a key of
  // [columns], while `rule = 5` before them is a top-level key, hence the two different messages.
  const Case cases[] = {
      {"default = \n", "rules.toml line 1: not valid TOML: "},
      {columns + "[[rule]]\ncontains = \"x\"\ncode = \"1701\"\n",
       "rules.toml line 7: code \"1701\" is no code: category 01 to 16 and sub-account 01 to 10 (or 00), "
       "such as "
       "\"0501\""},
      {columns + "[[rule]]\ncontains = \"x\"\ncode = \"0111\"\n",
       "rules.toml line 7: code \"0111\" is no code"},
      {columns + "[[rule]]\ncontains = \"x\"\ncode = \"0001\"\n",
       "rules.toml line 7: code \"0001\" is no code"},
      {columns + "[[rule]]\ncontains = \"x\"\ncode = 501\n",
       "rules.toml line 7: code must be a text in quotes"},
      {"default = \"5\"\n" + columns, "rules.toml line 1: default \"5\" is no code"},
      {columns + "default = \"0501\"\n",
       "rules.toml line 5: unknown key \"default\" in [columns] (write default above the first [table])"},
      {columns + "[[rule]]\nregex = \"(unclosed\"\ncode = \"0501\"\n",
       "rules.toml line 6: the [[rule]] of line 5: RE2 does not take the regular expression \"(unclosed\": "
       "missing )"},
      {columns + "[[rule]]\nregex = \"(a)\\\\1\"\ncode = \"0501\"\n",
       "rules.toml line 6: the [[rule]] of line 5: RE2 does not take the regular expression \"(a)\\1\""},
      {columns + "[[rule]]\nregex = \"foo(?=bar)\"\ncode = \"0501\"\n",
       "rules.toml line 6: the [[rule]] of line 5: RE2 does not take the regular expression \"foo(?=bar)\""},
      {columns + "[[rule]]\nregex = \"(?<=x)y\"\ncode = \"0501\"\n",
       "rules.toml line 6: the [[rule]] of line 5: RE2 does not take"},
      {columns + "[format]\nskip_when = \"(x\"\n",
       "rules.toml line 6: format.skip_when: RE2 does not take the regular expression \"(x\""},
      {columns + "[[rule]]\ncontains = \"x\"\ncode = \"skipped\"\n",
       "rules.toml line 7: code \"skipped\" is no code"},
      {"[columns]\ndate = 1\ndescription = 2\namount = 3\ndirection = 4\n",
       "rules.toml line 1: columns.direction needs format.direction_out and format.direction_in"},
      {"[columns]\ndate = 1\ndescription = 2\ndebit = 3\ncredit = 5\ndirection = 4\n",
       "rules.toml line 6: columns.direction goes with one amount column"},
      {columns + "[format]\ndirection_out = \"Af\"\n",
       "rules.toml line 6: format.direction_out and format.direction_in must be two different texts"},
      {columns + "[format]\ndirection_out = \"Af\"\ndirection_in = \"AF\"\n",
       "rules.toml line 6: format.direction_out and format.direction_in must be two different texts"},
      {columns + "[format]\ndirection_out = \"Af\"\ndirection_in = \"Bij\"\n",
       "rules.toml line 5: format.direction_out and direction_in need columns.direction"},
      {columns + "[[rule]]\ncode = \"0501\"\n", "rules.toml line 5: a [[rule]] needs contains or regex"},
      {columns + "[[rule]]\ncontains = \"a\"\nregex = \"b\"\ncode = \"0501\"\n",
       "rules.toml line 7: a [[rule]] takes contains or regex, not both"},
      {columns + "[[rule]]\ncontains = \"a\"\n", "rules.toml line 5: a [[rule]] needs a code"},
      {columns + "[[rule]]\ncontains = \"\"\ncode = \"0501\"\n", "rules.toml line 6: contains is empty"},
      {columns + "[[rule]]\ncontains = \"a\"\nsign = \"out\"\ncode = \"0501\"\n",
       "rules.toml line 7: sign must be \"credit\" (money in) or \"debit\" (money out)"},
      {columns + "[[rule]]\ncontain = \"a\"\ncode = \"0501\"\n",
       "rules.toml line 6: unknown key \"contain\" in a [[rule]]"},
      {columns + "[format]\ndate = \"%Y/%m\"\n", "rules.toml line 6: format.date must hold the year"},
      {columns + "[format]\ndate = \"%Y-%m-%d %Q\"\n",
       "rules.toml line 6: format.date must hold the year"},
      {columns + "[format]\ndecimal = \"'\"\n", "rules.toml line 6: format.decimal must be"},
      {columns + "[format]\ndelimiter = \"|\"\n", "rules.toml line 6: format.delimiter must be"},
      {columns + "[format]\nencoding = \"utf-16\"\n", "rules.toml line 6: format.encoding must be"},
      {columns + "[format]\nmoney_out = \"minus\"\n", "rules.toml line 6: format.money_out must be"},
      {columns + "[format]\nskip = -1\n", "rules.toml line 6: format.skip must be"},
      {columns + "[format]\nheader = \"no\"\n", "rules.toml line 6: format.header must be true or false"},
      {columns + "[format]\nheader = false\n",
       "rules.toml line 2: columns.date names a header text, but the statement has no header line"},
      {"[columns]\ndate = 0\ndescription = 2\namount = 3\n",
       "rules.toml line 2: columns.date must be a column number"},
      {"[columns]\ndate = 1\namount = 3\n", "rules.toml line 1: [columns] needs description"},
      {"[columns]\ndate = 1\ndescription = 2\n",
       "rules.toml line 1: [columns] needs amount, or debit and credit"},
      {"[columns]\ndate = 1\ndescription = 2\ndebit = 3\n", "rules.toml line 1: [columns] needs amount"},
      {"[columns]\ndate = 1\ndescription = 2\namount = 3\ncredit = 4\n",
       "rules.toml line 4: [columns] takes amount, or debit and credit, not both"},
      {"[columns]\ndate = 1\ndescription = []\namount = 3\n",
       "rules.toml line 3: columns.description lists no column"},
      {columns + "rule = \"x\"\n", "rules.toml line 5: unknown key"},  // a key of [columns]
      {"rule = 5\n" + columns, "rules.toml line 1: rules are written as [[rule]] tables"},
      {"colums = 1\n" + columns, "rules.toml line 1: unknown key \"colums\""},
  };
  for (const Case& c : cases) {
    std::string got = refusal(c.text);
    // Only the beginning is compared, so a case may leave out the rest of a long message, such as
    // RE2's own reason. A message shorter than expected fails the comparison, since substr stops
    // at its end.
    EXPECT_EQ(got.substr(0, c.message.size()), c.message) << c.text << "\ngot: " << got;
  }
}
