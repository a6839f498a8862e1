// OFX 1.x (SGML) and 2.x (XML), and QFX, which is OFX: the transactions as
// libofx reads them.
#include <libofx/libofx.h>

#include <cmath>
#include <ctime>

#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_fields.hpp"
#include "pwtool/statements/statement_reader.hpp"
#include "pwtool/statements/statement_text.hpp"
#include "pwtool/tool_context.hpp"

namespace pwtool {

namespace {

struct Transaction {
  double amount = 0;
  bool amount_valid = false;
  std::time_t posted = 0;
  bool posted_valid = false;
  std::string name, memo;
};

int on_transaction(const struct OfxTransactionData data, void* context) {
  auto& out = *static_cast<std::vector<Transaction>*>(context);
  Transaction t;
  t.amount = data.amount;
  t.amount_valid = data.amount_valid != 0;
  t.posted = data.date_posted;
  t.posted_valid = data.date_posted_valid != 0;
  if (data.name_valid) t.name = data.name;
  if (data.memo_valid) t.memo = data.memo;
  out.push_back(std::move(t));
  return 0;
}

// What libofx gives only moved through a time zone, or not at all, read
// from the file's own text: each STMTTRN's line, the calendar date of its
// DTPOSTED as written, and the NAME inside a PAYEE aggregate.
struct Written {
  int line = 0;
  std::string posted, payee, amount;
};

std::string tag_value(const std::string& folded, const std::string& text, std::size_t from, std::size_t to,
                      const std::string& tag) {
  std::size_t at = folded.find("<" + tag + ">", from);
  if (at == std::string::npos || at >= to) return "";
  at += tag.size() + 2;
  std::size_t end = text.find('<', at);
  if (end == std::string::npos || end > to) end = to;
  return collapsed_blanks(text.substr(at, end - at));
}

std::vector<Written> written_transactions(const std::string& text) {
  std::string folded = folded_case(text);
  std::vector<Written> out;
  int line = 1;
  std::size_t counted = 0;
  for (std::size_t at = folded.find("<stmttrn>"); at != std::string::npos;) {
    std::size_t next = folded.find("<stmttrn>", at + 9);
    std::size_t close = folded.find("</stmttrn>", at);
    std::size_t end = std::min(next, close == std::string::npos ? folded.size() : close);
    if (end == std::string::npos) end = folded.size();
    for (; counted < at; ++counted) line += text[counted] == '\n';
    Written w;
    w.line = line;
    w.posted = tag_value(folded, text, at, end, "dtposted");
    w.amount = tag_value(folded, text, at, end, "trnamt");
    std::size_t payee = folded.find("<payee>", at);
    if (payee != std::string::npos && payee < end) w.payee = tag_value(folded, text, payee, end, "name");
    out.push_back(std::move(w));
    at = next;
  }
  return out;
}

}  // namespace

Statement parse_ofx_statement(const std::string& bytes, const std::string& path) {
  // libofx speaks on standard error unless told not to.
  ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
  ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
  std::vector<Transaction> transactions;
  LibofxContextPtr context = libofx_get_new_context();
  ofx_set_transaction_cb(context, on_transaction, &transactions);
  libofx_proc_file(context, path.c_str(), AUTODETECT);
  libofx_free_context(context);

  std::vector<Written> written = written_transactions(bytes);
  const bool matched = written.size() == transactions.size();
  Statement s;
  s.file = path;
  s.kind = StatementKind::Ofx;
  auto file = std::make_shared<const std::string>(path);
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    const Transaction& t = transactions[i];
    StatementLine l{file, matched ? written[i].line : 0, {}, {}, t.amount};
    auto place = [&] {
      return l.line ? " line " + std::to_string(l.line) : " transaction " + std::to_string(i + 1);
    };
    if (!t.amount_valid) throw ToolError{path + place() + ": a transaction without an amount (TRNAMT)"};
    if (matched) {
      // libofx reads "2,450.00" as 2: the amount as written, its decimal
      // separator the last point or comma in it (OFX allows either).
      const std::string& written_amount = written[i].amount;
      std::size_t last = written_amount.find_last_of(".,");
      char decimal = last != std::string::npos && written_amount[last] == ',' ? ',' : '.';
      std::optional<StatementAmount> a = parse_statement_amount(written_amount, decimal);
      if (!a) throw ToolError{path + place() + ": TRNAMT \"" + written_amount + "\" is no amount"};
      l.amount = a->value;
    }
    std::string name = t.name.empty() && matched ? written[i].payee : t.name;
    l.description = collapsed_blanks(name + " " + t.memo);
    std::string posted = matched ? written[i].posted : "";
    if (posted.size() >= 8) {
      std::string day = posted.substr(0, 4) + "-" + posted.substr(4, 2) + "-" + posted.substr(6, 2);
      if (DateFormat::named("%Y-%m-%d")->read(day, l.date) != DateFormat::Outcome::Date)
        throw ToolError{path + place() + ": DTPOSTED \"" + posted + "\" is no date"};
    } else if (t.posted_valid) {
      // Without the text, the day libofx places at noon in UTC.
      std::tm day{};
      gmtime_r(&t.posted, &day);
      l.date = StatementDate{day.tm_year + 1900, day.tm_mon + 1, day.tm_mday};
    } else {
      throw ToolError{path + place() + ": a transaction without a date (DTPOSTED)"};
    }
    s.lines.push_back(std::move(l));
  }
  if (transactions.empty() && !written.empty())
    throw ToolError{path + ": libofx reads no transactions from this OFX file: is it damaged?"};
  return s;
}

}  // namespace pwtool
