/*
 * Feeds small statement texts, written out in tables, through the rules parser, the statement
 * parser and the field parsers, and compares what comes out. A style or a refusal goes the whole
 * way: the rules text becomes a layout, the layout and the statement text go to parse_statement,
 * and then the lines read or the message of the refusal are checked. Amounts and dates are also
 * tried alone, where one odd spelling needs no file around it. The names "rules.toml" and
 * "bank.csv" stand for files in the calls, and the second comes back in the messages.
 */
#include "pwtool/statements/statement_reader.hpp"

#include <gtest/gtest.h>

#include "pwtool/statements/statement_fields.hpp"
#include "support/statement_expectations.hpp"

using namespace pwtool;
using statement_testing::expect_lines;
using statement_testing::Expected;
using statement_testing::refusal;

namespace {

// One way of writing a statement, the rules that describe it and the lines it must give. An
// expected line starts with the line of the text where its record begins, counted from 1 with the
// header and skipped lines included. Date, description and amount follow, and money out is
// negative there whatever sign the statement itself uses.
struct Style {
  const char* what;
  std::string rules;  // [columns] and [format] of a rules file
  std::string statement;
  std::vector<Expected> lines;
  // Records passed over for want of a date instead of being refused. The style with the byte order
  // mark has two: the blank line and the closing balance. The others keep 0, so a record dropped
  // by mistake shows up here as well as in the count of lines.
  int undated = 0;
};

// Columns by name and no [format], so the defaults are under test: dates as %Y-%m-%d, a decimal
// point and UTF-8. It ends with a line end, which lets a case append a [format] section of its
// own.
const std::string iso_columns = "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n";

const Style styles[] = {
    {"ISO dates, comma, header",
     iso_columns,
     "Date,Text,Amount\n2026-01-03,Corner Grocer,-12.50\n2026-01-04,Salary,2500\n",
     {{2, {2026, 1, 3}, "Corner Grocer", -12.5}, {3, {2026, 1, 4}, "Salary", 2500}}},
    {"decimal comma, semicolons, dotted dates, thousands",
     "[columns]\ndate = \"Buchungstag\"\ndescription = \"Verwendungszweck\"\namount = \"Betrag\"\n"
     "[format]\ndate = \"%d.%m.%Y\"\ndecimal = \",\"\n",
     "Buchungstag;Verwendungszweck;Betrag\n04.07.2026;Miete;-1.250,00\n5.7.2026;Zins;0,5\n",
     {{2, {2026, 7, 4}, "Miete", -1250}, {3, {2026, 7, 5}, "Zins", 0.5}}},
    {"debit and credit columns, whatever sign the bank writes",
     "[columns]\ndate = 1\ndescription = 2\ndebit = \"Money out\"\ncredit = \"Money in\"\n",
     "Date,Text,Money out,Money "
     "in\n2026-02-01,Rent,850.00,\n2026-02-02,Refund,,-4.50\n2026-02-03,Fee,-1.00,\n",
     {{2, {2026, 2, 1}, "Rent", -850}, {3, {2026, 2, 2}, "Refund", 4.5}, {4, {2026, 2, 3}, "Fee", -1}}},
    {"quoted fields: delimiter, quotes and a line end inside",
     iso_columns,
     "Date,Text,Amount\n2026-03-01,\"Shell, Highway "
     "\"\"9\"\"\",-40\n2026-03-02,\"two\nlines\",-1\n2026-03-03,x,-2\n",
     {{2, {2026, 3, 1}, "Shell, Highway \"9\"", -40},
      {3, {2026, 3, 2}, "two lines", -1},
      {5, {2026, 3, 3}, "x", -2}}},
    {"no header line, columns by number",
     "[columns]\ndate = 3\ndescription = 1\namount = 2\n[format]\nheader = false\n",
     "Bakery,-3.10,2026-04-01\nBakery,-3.10,2026-04-02\n",
     {{1, {2026, 4, 1}, "Bakery", -3.1}, {2, {2026, 4, 2}, "Bakery", -3.1}}},
    {"a date with a time",
     "[columns]\ndate = \"When\"\ndescription = \"Text\"\namount = \"Amount\"\n[format]\ndate = "
     "\"%d/%m/%Y\"\n",
     "When,Text,Amount\n04/07/2026 09:00,Coffee,-2.80\n",
     {{2, {2026, 7, 4}, "Coffee", -2.8}}},
    {"an ISO date with a time",
     iso_columns,
     "Date,Text,Amount\n2026-07-04 09:00:00,a,1\n2026-07-05T10:00,b,2\n",
     {{2, {2026, 7, 4}, "a", 1}, {3, {2026, 7, 5}, "b", 2}}},
    {"amounts with a currency sign or code",
     "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n[format]\ndecimal = "
     "\",\"\ndelimiter = \";\"\n",
     "Date;Text;Amount\n2026-05-01;a;€ 12,50\n2026-05-02;b;-7,25 EUR\n2026-05-03;c;1 234,00-\n",
     {{2, {2026, 5, 1}, "a", 12.5}, {3, {2026, 5, 2}, "b", -7.25}, {4, {2026, 5, 3}, "c", -1234}}},
    {"dollar and pound signs",
     iso_columns,
     "Date,Text,Amount\n2026-05-01,a,$-3.45\n2026-05-02,b,12.50 GBP\n2026-05-03,c,(£1.00)\n",
     {{2, {2026, 5, 1}, "a", -3.45}, {3, {2026, 5, 2}, "b", 12.5}, {4, {2026, 5, 3}, "c", -1}}},
    {"two description columns joined by a blank",
     "[columns]\ndate = \"Date\"\ndescription = [\"Name\", \"Notes\"]\namount = \"Amount\"\n",
     "Date,Name,Notes,Amount\n2026-06-01,  City   Power ,June\t bill,-60\n2026-06-02,Cash,,-20\n",
     {{2, {2026, 6, 1}, "City Power June bill", -60}, {3, {2026, 6, 2}, "Cash", -20}}},
    {"card style: spending positive, US dates, skipped summary, tab guessed",
     "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n"
     "[format]\ndate = \"%m/%d/%Y\"\nmoney_out = \"positive\"\nskip = 2\n",
     "Card 1234\tMay\nBalance,100\nDate\tText\tAmount\n05/31/2026\tBooks\t23.99\n06/01/2026\tReturn\t-5.00\n",
     {{4, {2026, 5, 31}, "Books", -23.99}, {5, {2026, 6, 1}, "Return", 5}}},
    {"byte order mark, CRLF, header case and blanks, closing balance and blank line",
     "[columns]\ndate = \"date\"\ndescription = \"TEXT\"\namount = \"Amount\"\n",
     "\xEF\xBB\xBF Date ,Text,Amount\r\n2026-01-03,a,1\r\n\r\n,Closing balance,99\r\n",
     {{2, {2026, 1, 3}, "a", 1}},
     2},
    {"windows-1252 text",
     "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n[format]\nencoding = "
     "\"windows-1252\"\n",
     "Date,Text,Amount\n2026-01-03,Apotheke M\xFCller \x80,1\n",
     {{2, {2026, 1, 3}, "Apotheke M\xC3\xBCller \xE2\x82\xAC", 1}}},
};

}  // namespace

TEST(StatementStyles, EachStyleReadsToTheSameLines) {
  for (const Style& s : styles) {
    CheckbookRules rules = parse_checkbook_rules(s.rules, "rules.toml");
    Statement st = parse_statement(s.statement, "bank.csv", rules.layout);
    // A wrong count ends the whole test, later styles included, because comparing the lines one by
    // one would then say little.
    ASSERT_EQ(st.lines.size(), s.lines.size()) << s.what;
    expect_lines(st, s.lines, s.what, "bank.csv");
    EXPECT_EQ(st.undated, s.undated) << s.what;
  }
}

// An amount that could be read in two ways must give nothing, not a guess. A sign may stand in
// front, behind, as parentheses or as DR or CR, and combinations such as "-(12.00)", "-5+" and "5
// DR CR" are refused. A CR after a minus is the exception: the mark wins.
TEST(StatementFields, AmountsThatAreAndAreNot) {
  struct Case {
    const char* text;
    // The decimal mark from the rules. With '.', a comma can only group thousands and needs three
    // digits after it: "1,234.56" passes, "12,50" and "1,2345" do not.
    char decimal;
    // Empty where the text must be refused.
    std::optional<double> value;
  };
  // Digits past the cents pass only when they are zeros: "12.3400" is 12.34, while "12.345" would
  // lose half a cent. Sixteen digits before the decimal mark, as in "9.999.999.999.999.999,00",
  // are too many. The strings with \x escapes are split in two because a hex escape takes in every
  // hex digit after it, so the "2" of "234" would become part of the escape.
  const Case cases[] = {
      {"12.50", '.', 12.5},
      {"-12.50", '.', -12.5},
      {"1,234.56", '.', 1234.56},
      {"1.234,56", ',', 1234.56},
      {"1'234.50", '.', 1234.5},
      {".50", '.', 0.5},
      {"+3", '.', 3},
      {"12.50-", '.', -12.5},
      {"USD 5", '.', 5},
      {"-0.00", '.', 0},
      {"1\xC2\xA0"
       "234,00",
       ',', 1234},
      {"12,50", '.', std::nullopt},  // a decimal comma read with "." would be 1250
      {"1,2345", '.', std::nullopt},
      {"1.2.3", ',', std::nullopt},
      {"12.5.0", '.', std::nullopt},
      {"999999999999999.99", '.', 999999999999999.99},
      {"-9999999999999999.00", '.', std::nullopt},  // more digits than cents are counted in
      {"9.999.999.999.999.999,00", ',', std::nullopt},
      {"", '.', std::nullopt},
      {"n/a", '.', std::nullopt},
      {"12 S", ',', std::nullopt},
      {"5 DR", '.', -5},
      {"-5.00 CR", '.', 5},  // the mark, not the sign
      {"12,00CR", ',', 12},
      {"5 DR CR", '.', std::nullopt},
      {"(12.00)", '.', -12},
      {"-(12.00)", '.', std::nullopt},
      {"12.345", '.', std::nullopt},  // not rounded
      {"12.3400", '.', 12.34},
      {"1\xE2\x80\xAF"
       "234,00",
       ',', 1234},  // narrow no-break space
      {"1\xE2\x80\x89"
       "234.00",
       '.', 1234},  // thin space
      {"--5", '.', std::nullopt},
      {"-5+", '.', std::nullopt},
      {"5)", '.', std::nullopt},
      {"(5", '.', std::nullopt},
      {"1e5", '.', std::nullopt},
      {"2026-01-01", '.', std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<StatementAmount> got = parse_statement_amount(c.text, c.decimal);
    EXPECT_EQ(got.has_value(), c.value.has_value()) << c.text;
    // Values are compared only when both exist, since reading an empty optional is undefined; the
    // check above has already reported a mismatch.
    if (got && c.value) {
      // Equal within a few units of the last place. Zero and minus zero compare equal, so "-0.00"
      // passes either way.
      EXPECT_DOUBLE_EQ(got->value, *c.value) << c.text;
    }
  }
}

// Three outcomes are kept apart: a date, a text that does not have the form's shape (NoMatch), and
// a text that has it but names a day the calendar lacks (NoSuchDate). So "28/02/2026" read month
// first is NoSuchDate, for month 28, while "28.02.2026" against slashes is NoMatch. A time after
// the date is accepted even when the form has none, but any other tail, as in "2026-01-01x", is
// not.
TEST(StatementFields, DatesThatAreAndAreNot) {
  using O = DateFormat::Outcome;
  struct Case {
    const char* text;
    const char* form;
    O outcome;
    StatementDate date;
  };
  // The two-digit years, traced from 2026: 99 is 27 years from 1999 and 73 from 2099, so 1999. 76
  // is 50 from both 1976 and 2076, and the tie goes to 2076. 77 is 49 from 1977 and 51 from 2077,
  // so 1977. A time the form does name must be a real one: 25:30 gives NoMatch.
  const Case cases[] = {
      {"2026-02-28", "%Y-%m-%d", O::Date, {2026, 2, 28}},
      {" 28.02.2026 ", "%d.%m.%Y", O::Date, {2026, 2, 28}},
      {"02/28/2026 23:59", "%m/%d/%Y", O::Date, {2026, 2, 28}},
      {"28/2/2026", "%d/%m/%Y", O::Date, {2026, 2, 28}},
      {"20260315", "%Y%m%d", O::Date, {2026, 3, 15}},
      {"15-03-2026", "%d-%m-%Y", O::Date, {2026, 3, 15}},
      {"15.03.26", "%d.%m.%y", O::Date, {2026, 3, 15}},
      // Two digits: the year nearest the run's (2026), the later of a tie.
      {"3/15/99", "%m/%d/%y", O::Date, {1999, 3, 15}},
      {"3/15/76", "%m/%d/%y", O::Date, {2076, 3, 15}},
      {"3/15/77", "%m/%d/%y", O::Date, {1977, 3, 15}},
      {"20091224120000[0:GMT]", "%Y%m%d%H%M%S%*", O::Date, {2009, 12, 24}},
      {"24.12.2009 12:30", "%d.%m.%Y %H:%M", O::Date, {2009, 12, 24}},
      {"24.12.2009 25:30", "%d.%m.%Y %H:%M", O::NoMatch, {}},
      {"24.12.2009 12:30", "%d.%m.%Y", O::Date, {2009, 12, 24}},
      {"2026/03/15", "%Y/%m/%d", O::Date, {2026, 3, 15}},
      {"15 mAR 2026", "%d %b %Y", O::Date, {2026, 3, 15}},
      {"Mar  5 2026", "%b %e %Y", O::Date, {2026, 3, 5}},
      {"2026-07-05T10:00", "%Y-%m-%d", O::Date, {2026, 7, 5}},
      {"2024-02-29", "%Y-%m-%d", O::Date, {2024, 2, 29}},
      {"2026-02-29", "%Y-%m-%d", O::NoSuchDate, {}},
      {"2026-13-01", "%Y-%m-%d", O::NoSuchDate, {}},
      {"26-01-01", "%Y-%m-%d", O::NoMatch, {}},
      {"28/02/2026", "%m/%d/%Y", O::NoSuchDate, {}},
      {"28.02.2026", "%d/%m/%Y", O::NoMatch, {}},
      {"2026-01-01x", "%Y-%m-%d", O::NoMatch, {}},
      {"15 Mrz 2026", "%d %b %Y", O::NoMatch, {}},
      {"Balance", "%Y-%m-%d", O::NoMatch, {}},
  };
  for (const Case& c : cases) {
    StatementDate got;
    // The result of named is dereferenced unchecked, so this table may hold only forms that it
    // accepts; refused ones belong in the list below.
    EXPECT_EQ(DateFormat::named(c.form)->read(c.text, got, 2026), c.outcome) << c.text;
    // After the other outcomes the date is not looked at, so what read leaves in it is no part of
    // the test.
    if (c.outcome == O::Date) {
      EXPECT_EQ(got, c.date) << c.text;
    }
  }
  // Refused when the form is named, before any text is read: no day, an unknown field, the day
  // twice and no month, and the year given both as %y and as %Y.
  for (const char* form : {"%Y-%m", "%Y-%m-%d %Q", "%d.%d.%Y", "%m/%d/%y/%Y"})
    EXPECT_FALSE(DateFormat::named(form)) << form;
}

// Whole messages are compared, because the line number and the hint are what a user corrects the
// file by. A refusal about the text as a whole, such as UTF-16 or no header line, names the file
// without a line.
TEST(StatementStyles, BadStatementsAreRefusedWithFileAndLine) {
  struct Case {
    std::string rules, statement, message;
  };
  const Case cases[] = {
      {iso_columns, "Date,Words,Amount\n2026-01-01,a,1\n",
       "bank.csv line 1: no column \"Text\" (columns.description) in the header line (it has \"Date\", "
       "\"Words\", \"Amount\"): correct the rules file"},
      {iso_columns, "Date,Text,Amount\n2026-01-01,a,1\n01.02.2026,b,2\n",
       "bank.csv line 3: the date \"01.02.2026\" does not parse (date = \"%Y-%m-%d\"): correct format.date "
       "in the "
       "rules file"},
      {iso_columns, "Date,Text,Amount\n2026-01-01,a,-12,50\n",  // an unquoted decimal comma
       "bank.csv line 2: the line has 4 fields where the header has 3: a delimiter inside an unquoted field "
       "(such as -12,50 in a comma-separated file)? If the last column's text runs on, give "
       "format.extra_fields = \"last\""},
      {iso_columns, "Date,Text,Amount\n2026-01-01,a,\"12,50\"\n",
       "bank.csv line 2: the amount \"12,50\" does not parse (decimal = \".\"; at most two decimals; a sign "
       "or "
       "parentheses, not both)"},
      {iso_columns, "Date,Text,Amount\n2026-01-01,a,\n",
       "bank.csv line 2: no amount in column \"Amount\" (columns.amount)"},
      {iso_columns, "Date,Text,Amount\n2026-01-01,\"open,1\n2026-01-02,b,2\n",
       "bank.csv line 2: a quoted field is not closed"},
      {iso_columns, "Date,Text,Amount\n2026-01-01,a\xFF,1\n",
       "bank.csv line 2: not UTF-8 text (for windows-1252 set encoding = \"windows-1252\" in [format])"},
      {iso_columns,
       "\xFF\xFE"
       "D\0a\0",
       "bank.csv: the statement is UTF-16 text; save it as UTF-8 or windows-1252"},
      {iso_columns + "[format]\nencoding = \"windows-1252\"\n",
       "Date,Text,Amount\n2026-01-01,a,1\r\n2026-01-02,b\x81,1\n",
       "bank.csv line 3: the byte 0x81 has no character in windows-1252: is the encoding right?"},
      {iso_columns, "Date,Text,Amount\n2026-01-01,over\xE0\x80\xAFlong,1\n",
       "bank.csv line 2: not UTF-8 text (for windows-1252 set encoding = \"windows-1252\" in [format])"},
      {iso_columns, "Date,Text,Amount\n2026-01-01,a" + std::string(1, '\0') + ",1\n",
       "bank.csv line 2: a NUL byte: this is not a text file"},
      {"[columns]\ndate = \"Date\"\ndescription = \"Empfänger\"\namount = \"Amount\"\n[format]\nencoding = "
       "\"windows-1252\"\n",
       "Date,Empfänger,Amount\n2026-01-01,a,1\n",
       "bank.csv line 1: no column \"Empfänger\" (columns.description) in the header line (it has \"Date\", "
       "\"EmpfÃ¤nger\", \"Amount\") (read as UTF-8 it has \"Empfänger\": set encoding = \"utf-8\" in [format]): "
       "correct the rules file"},
      {iso_columns + "[format]\nskip = 1\n", "Date,Text,Amount\n2026-01-01,a,1\n",
       "bank.csv line 2: no column \"Date\" (columns.date) in the header line (it has \"2026-01-01\", \"a\", "
       "\"1\") (the header line after format.skip = 1 lines: is skip right?): correct the rules file"},
      {iso_columns, "", "bank.csv: the statement has no header line"},
      {iso_columns + "[format]\nskip = 3\n", "a\nb\n",
       "bank.csv: the statement has fewer lines than the 3 to skip (format.skip)"},
      {"[columns]\ndate = 1\ndescription = 2\ndebit = 3\ncredit = 4\n", "D,T,O,I\n2026-01-01,a,,\n",
       "bank.csv line 2: no amount in the debit or the credit column"},
      {iso_columns, "Date,Text,Amount\n2026-01-01," + std::string(5000, 'x') + ",1\n",
       "bank.csv line 2: a field longer than 4096 characters (is a quote left open?)"},
  };
  for (const Case& c : cases) {
    CheckbookRules rules = parse_checkbook_rules(c.rules, "rules.toml");
    // Only the statement is parsed inside the lambda. The rules are parsed before it, so a mistake
    // in a case's rules cannot pass for the refusal under test.
    std::string message = refusal([&] { parse_statement(c.statement, "bank.csv", rules.layout); });
    EXPECT_EQ(message, c.message) << c.statement;
  }
}
