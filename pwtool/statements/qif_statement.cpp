// QIF, the plain-text export of many banks and card issuers: one field a line,
// each starting with its letter, an entry ending with "^".
#include <optional>

#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_fields.hpp"
#include "pwtool/statements/statement_reader.hpp"
#include "pwtool/statements/statement_text.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

// Month first, as QIF writes it: "3/11'25", "03/11/2025", "3/11/25", with
// blanks allowed before a one-digit part (" 3/ 1' 5"). A year of one or two
// digits after "'" is of the 2000s, as Quicken writes them; after "/" it is
// the one nearest `run_year`.
DateFormat::Outcome qif_date(const std::string& text, int run_year, StatementDate& date) {
  std::size_t at = 0;
  auto number = [&](std::size_t most) {
    while (at < text.size() && text[at] == ' ') ++at;
    int v = 0;
    std::size_t n = 0;
    while (n < most && at < text.size() && text[at] >= '0' && text[at] <= '9')
      v = v * 10 + (text[at++] - '0'), ++n;
    return std::pair<int, std::size_t>{v, n};
  };
  auto [month, mn] = number(2);
  if (mn == 0 || at >= text.size() || (text[at] != '/' && text[at] != '-' && text[at] != '.'))
    return DateFormat::Outcome::NoMatch;
  ++at;
  auto [day, dn] = number(2);
  if (dn == 0 || at >= text.size() ||
      (text[at] != '/' && text[at] != '\'' && text[at] != '-' && text[at] != '.'))
    return DateFormat::Outcome::NoMatch;
  bool apostrophe = text[at] == '\'';
  ++at;
  auto [year, yn] = number(4);
  if (yn != 1 && yn != 2 && yn != 4) return DateFormat::Outcome::NoMatch;
  if (at != text.size() && text[at] != ' ') return DateFormat::Outcome::NoMatch;
  if (yn < 4) year = apostrophe ? 2000 + year : nearest_year(year, run_year);
  return DateFormat::iso().read(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day), date);
}

struct Entry {
  int line = 0;
  int date_line = 0, amount_line = 0;  // where each stands, for a refusal
  std::optional<std::string> date, amount;
  std::string payee, memo;
};

// What a header starts: entries it reads, a section it leaves out, or the
// description of an account.
enum class Section { Entries, LeftOut, Account };

Section section_of(const std::string& header, bool account_list) {
  if (header.rfind("!type:", 0) == 0) {
    std::string type = collapsed_blanks(header.substr(6));
    return type == "bank" || type == "ccard" || type == "cash" ? Section::Entries : Section::LeftOut;
  }
  // Inside !Option:AutoSwitch, !Account heads a list of accounts, not the
  // one the next entries belong to.
  if (header == "!account") return account_list ? Section::LeftOut : Section::Account;
  return Section::LeftOut;  // !Option, !Clear and the like
}

}  // namespace

Statement parse_qif_statement(std::string bytes, const std::string& path, const StatementLayout& layout) {
  std::string text = statement_text_utf8(bytes, layout.encoding, path);
  std::string().swap(bytes);
  Statement s;
  s.file = path;
  s.kind = StatementKind::Qif;
  auto file = std::make_shared<const std::string>(path);
  std::optional<Section> section;  // none before the first header
  bool account_list = false;
  std::string account, account_name;  // the account the entries are of; the one being described
  bool left_out_entry = false;        // a left-out section's entry has begun
  Entry e;
  auto finish = [&] {
    if (!e.date && !e.amount && e.payee.empty() && e.memo.empty()) {
      e = Entry{};
      return;
    }
    if (!e.date) refuse_at(path, e.line, "an entry without a date (no D line before \"^\")");
    if (!e.amount) refuse_at(path, e.line, "an entry without an amount (no T line before \"^\")");
    StatementLine l{file, e.line, {}, collapsed_blanks(e.payee + " " + e.memo), 0, {}, account, {}};
    DateFormat::Outcome o = layout.date_given ? layout.date_format.read(*e.date, l.date, layout.run_year)
                                              : qif_date(*e.date, layout.run_year, l.date);
    if (o == DateFormat::Outcome::NoMatch)
      refuse_at(path, e.date_line,
                "the date \"" + *e.date + "\" does not parse (month first, as 3/11'25 or 03/11/2025" +
                    (layout.date_given ? ", or format.date = \"" + layout.date_format.form() + "\""
                                       : std::string()) +
                    ")");
    if (o == DateFormat::Outcome::NoSuchDate)
      refuse_at(path, e.date_line, "the date \"" + *e.date + "\" does not exist");
    std::optional<StatementAmount> a = parse_statement_amount(*e.amount, layout.decimal);
    if (!a && !too_many_decimals(*e.amount, layout.decimal).empty())
      refuse_at(path, e.amount_line, too_many_decimals(*e.amount, layout.decimal));
    if (!a) refuse_at(path, e.amount_line, "the amount \"" + *e.amount + "\" does not parse");
    l.amount = a->value;
    s.lines.push_back(std::move(l));
    e = Entry{};
  };
  int line = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    bool line_end = end != std::string::npos;
    if (!line_end) end = text.size();
    std::string l = text.substr(start, end - start);
    start = end + 1;
    ++line;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.pop_back();
    if (l.empty()) continue;
    // A file cut inside its last entry loses the rest of that entry.
    if (!line_end && l != "^" && l[0] != '!' && section)
      refuse_at(path, line, "the last entry is cut short: no \"^\" and no line end after it");
    if (l[0] == '!') {
      finish();
      if (left_out_entry) ++s.other_sections, left_out_entry = false;
      std::string header = folded_case(l);
      if (header == "!option:autoswitch") account_list = true;
      if (header == "!clear:autoswitch") account_list = false;
      if (section == Section::Account) account = account_name;  // a block left without its "^"
      section = section_of(header, account_list);
      continue;
    }
    if (!section) continue;  // a title before the first header
    if (*section == Section::Account) {
      if (l[0] == 'N') account_name = collapsed_blanks(l.substr(1));
      if (l[0] == '^') account = account_name;
      continue;
    }
    if (*section == Section::LeftOut) {
      if (l[0] == '^') {
        ++s.other_sections;
        left_out_entry = false;
      } else {
        left_out_entry = true;
      }
      continue;
    }
    if (e.line == 0) e.line = line;
    std::string value = collapsed_blanks(l.substr(1));
    switch (l[0]) {
      case 'D':
        if (e.date)
          refuse_at(path, line,
                    "a second date (D) in the entry of line " + std::to_string(e.line) +
                        ": is a \"^\" missing before it?");
        e.date = value;
        e.date_line = line;
        break;
      case 'T':
      case 'U':
        if (!e.amount || l[0] == 'T') {
          e.amount = value;
          e.amount_line = line;
        }
        break;
      case 'P':
        e.payee = value;
        break;
      case 'M':
        e.memo = value;
        break;
      case '^':
        finish();
        break;
      default:
        break;  // a number, a category, a split: the rules give the code
    }
  }
  // A download cut at a line end leaves its last entry without its "^".
  if (e.date || e.amount || !e.payee.empty() || !e.memo.empty())
    refuse_at(path, e.line, "the last entry has no \"^\" after it: is the file cut short?");
  if (left_out_entry) ++s.other_sections;
  return s;
}

}  // namespace pwtool
