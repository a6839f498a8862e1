// OFX 1.x (SGML) and 2.x (XML), and QFX, which is OFX: each statement's
// transactions with their account, currency and the bank's id.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "cp437/legacy_text.hpp"
#include "cp437/utf8_codec.hpp"
#include "pwtool/disk/tool_context.hpp"
#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/ofx_elements.hpp"
#include "pwtool/statements/statement_fields.hpp"
#include "pwtool/statements/statement_reader.hpp"
#include "pwtool/statements/statement_text.hpp"

namespace pwtool {

namespace {

// How the file says it is written: OFX 2 in its XML declaration, OFX 1 in
// its header's ENCODING and CHARSET. Empty for UTF-8, else a name for iconv.
struct Declared {
  // Picks the reader: parse_ofx_statement sends true to read_ofx_xml and false to read_ofx_sgml.
  bool xml = false;
  std::string encoding;
};

// Turns a declared charset into the name to convert from, or "" when the bytes are to be taken as
// UTF-8. `path` serves only the refusal.
std::string iconv_name(const std::string& charset, const std::string& path) {
  std::string c = folded_case(charset);
  if (c.empty() || c == "none" || c == "utf-8" || c == "utf8") return "";
  // Banks that say Latin-1 write windows-1252, as for every statement.
  if (c == "1252" || c == "iso-8859-1" || c == "8859-1" || c == "latin1" || c == "latin-1")
    return "windows-1252";
  // A charset of digits alone is a Windows code page: "1250" becomes "windows-1250". Other names
  // go to the check as they are, in lower case.
  std::string name =
      std::all_of(c.begin(), c.end(), [](char d) { return d >= '0' && d <= '9'; }) ? "windows-" + c : c;
  if (!cp437::ascii_compatible_encoding(name))
    throw ToolError{path + ": the OFX file says it is written in \"" + charset +
                    "\", which iconv does not know as an encoding that keeps ASCII"};
  return name;
}

// The value of `key` in the header's "KEY:VALUE" lines before the first tag.
std::string header_value(const std::string& bytes, const std::string& key) {
  // With no '<' at all, find gives npos and min makes the whole input the header.
  std::size_t end = std::min(bytes.find('<'), bytes.size());
  for (std::size_t at = 0; at < end;) {
    std::size_t line_end = std::min(bytes.find('\n', at), end);
    std::string line = bytes.substr(at, line_end - at);
    std::size_t first = line.find_first_not_of(" \t\xEF\xBB\xBF");
    // `key` must come in lower case, since only the line is folded. The colon is compared too, so
    // that a longer key with the same beginning does not match.
    if (first != std::string::npos && folded_case(line.substr(first, key.size() + 1)) == key + ":") {
      std::string value = line.substr(first + key.size() + 1);
      std::size_t a = value.find_first_not_of(" \t\r"), b = value.find_last_not_of(" \t\r");
      return a == std::string::npos ? "" : value.substr(a, b - a + 1);
    }
    at = line_end + 1;
  }
  return "";
}

// Looks at the raw bytes, before any conversion, since its result decides how they are converted.
// Input that is blank or only a byte order mark counts as SGML in UTF-8.
Declared declared(const std::string& bytes, const std::string& path) {
  Declared d;
  std::size_t at = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (at == std::string::npos) return d;
  std::string start = folded_case(bytes.substr(at, 5));
  d.xml = start == "<?xml" || start == "<?ofx";
  if (d.xml) {
    std::size_t end = bytes.find("?>", at);
    // A declaration without its "?>" is taken as empty, so no encoding is found and UTF-8 stands.
    std::string decl = bytes.substr(at, end == std::string::npos ? 0 : end - at);
    std::size_t key = decl.find("encoding");
    // A missing key passes its npos on to `quote`, so the single test below covers both. The value
    // ends at the same kind of quote that opened it.
    std::size_t quote = key == std::string::npos ? key : decl.find_first_of("\"'", key);
    if (quote != std::string::npos) {
      std::size_t close = decl.find(decl[quote], quote + 1);
      if (close != std::string::npos)
        d.encoding = iconv_name(decl.substr(quote + 1, close - quote - 1), path);
    }
    return d;
  }
  // CHARSET counts unless ENCODING says UTF-8: a header with CHARSET:1252 and no ENCODING gives
  // windows-1252.
  if (folded_case(header_value(bytes, "encoding")) != "utf-8")
    d.encoding = iconv_name(header_value(bytes, "charset"), path);
  // Many banks write UTF-8 under a header that says CHARSET:1252; text of
  // another encoding is well-formed UTF-8 only by rare chance.
  if (!d.encoding.empty() && cp437::well_formed_utf8(bytes)) d.encoding.clear();
  return d;
}

bool one_of(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

// The codes a STATUS may carry with a statement: success, "client is up to
// date", "must change USERPASS".
bool informational(const std::string& code) {
  // An empty code passes, which leaves the decision to the severity.
  return code.empty() || code == "0" || code == "1" || code == "15000";
}

// One STMTTRN as it is gathered. Amount and date stay as text until the closing tag, because a
// CURRENCY that changes the amount's meaning may follow TRNAMT. The optionals tell a missing
// element from an empty one.
struct Transaction {
  int line = 0;
  std::optional<std::string> amount, posted;
  int amount_line = 0, posted_line = 0;  // where each stands, for a refusal
  std::string id, name, payee, memo;
  std::string converted_by;  // CURRENCY or ORIGCURRENCY, when the transaction has one
  std::string rate, symbol;
};

// Receives the elements in document order from either reader and builds the statement from them.
// open() and close() keep the stacks that tell value() where an element stands; a transaction is
// gathered between its two tags and becomes a line at the closing one, with the currency and
// account known by then.
class OfxStatement : public OfxElements {
 public:
  OfxStatement(const std::string& path, std::size_t size)
      : path_(path), file_(std::make_shared<const std::string>(path)) {
    s_.file = path;
    s_.kind = StatementKind::Ofx;
    // A transaction takes a hundred bytes or more: room for them all at once.
    s_.lines.reserve(size / 100);
  }

  void open(std::string_view aggregate, int line) override {
    // Checked before the aggregate is pushed, so open_.back() is its parent. Only direct children
    // of the list count: a BUYSTOCK adds one, the INVBUY inside it none.
    if (!open_.empty() && open_.back() == "INVTRANLIST" && aggregate != "INVBANKTRAN")
      ++s_.other_sections;  // a trade, an income: no money of the household's accounts
    if (aggregate == "STATUS") status_ = {line, {}, {}, {}};
    // Each statement starts without currency and account, so that a second one in the file cannot
    // inherit those of the first.
    if (one_of(aggregate, {"STMTRS", "CCSTMTRS", "INVSTMTRS"})) {
      statements_ += 1;
      currency_.clear();
      account_.clear();
    }
    if (aggregate == "STMTTRN") {
      if (transaction_)
        refuse_at(path_, transaction_->line,
                  "<STMTTRN> is not closed before the next <STMTTRN> on line " + std::to_string(line));
      transaction_ = Transaction{};
      transaction_->line = line;
    }
    if (transaction_ && one_of(aggregate, {"CURRENCY", "ORIGCURRENCY"}))
      transaction_->converted_by = aggregate;
    if (ofx_aggregate(aggregate)) known_.emplace_back(aggregate);
    open_.emplace_back(aggregate);
  }

  void value(std::string_view element, std::string value, int line) override {
    // Both views point into known_ and hold only until that stack changes.
    std::string_view in = innermost(), around = innermost(1);
    // The parent decides first, so a NAME directly in STMTTRN and a NAME inside PAYEE end up in
    // different fields.
    if (transaction_ && in == "STMTTRN") {
      transaction_field(element, std::move(value), line);
    } else if (in == "STATUS") {
      if (element == "CODE") status_.code = value;
      if (element == "SEVERITY") status_.severity = value;
      if (element == "MESSAGE") status_.message = value;
    } else if (one_of(in, {"STMTRS", "CCSTMTRS", "INVSTMTRS"}) && element == "CURDEF") {
      currency_ = value;
    } else if (one_of(in, {"BANKACCTFROM", "CCACCTFROM", "INVACCTFROM"}) &&
               one_of(around, {"STMTRS", "CCSTMTRS", "INVSTMTRS"}) && element == "ACCTID") {
      account_ = value;
    } else if (transaction_ && in == "PAYEE" && element == "NAME") {
      transaction_->payee = std::move(value);
    } else if (transaction_ && one_of(in, {"CURRENCY", "ORIGCURRENCY"})) {
      if (element == "CURRATE") transaction_->rate = value;
      if (element == "CURSYM") transaction_->symbol = value;
    }
  }

  void close(std::string_view aggregate, int) override {
    open_.pop_back();
    // An aggregate OFX does not define was never pushed here, so the stack is popped only when its
    // top is the one being closed.
    if (!known_.empty() && known_.back() == aggregate) known_.pop_back();
    // STATUS is already popped, so innermost() is now the response it belongs to. The check runs
    // before that response's transactions are read.
    if (aggregate == "STATUS" && one_of(innermost(), {"SONRS", "STMTTRNRS", "CCSTMTTRNRS", "INVSTMTTRNRS"}))
      refuse_error_status(innermost());
    if (aggregate == "STMTTRN" && transaction_) {
      s_.lines.push_back(line_of(*transaction_));
      transaction_.reset();
    }
  }

  // A statement without transactions passes; only a file without any statement is refused. The
  // result is moved out, so call this once, after the reader is done.
  Statement finished() {
    if (statements_ == 0)
      throw ToolError{path_ +
                      ": the OFX file holds no statement (STMTRS, CCSTMTRS or INVSTMTRS): an account list or "
                      "another response, nothing to read"};
    return std::move(s_);
  }

 private:
  struct Status {
    int line = 0;
    std::string code, severity, message;
  };

  // The innermost aggregate of those that OFX defines, past `skip` of them.
  std::string_view innermost(std::size_t skip = 0) const {
    // With BANKACCTFROM open inside STMTRS, innermost() is BANKACCTFROM and innermost(1) is
    // STMTRS. Past the bottom of the stack the view is empty and matches no name.
    return known_.size() > skip ? std::string_view(known_[known_.size() - 1 - skip]) : std::string_view();
  }

  void transaction_field(std::string_view element, std::string value, int line) {
    Transaction& t = *transaction_;
    // A second amount or date means that two transactions have run together, so it is refused. For
    // FITID, NAME and MEMO the last value stands.
    auto once = [&](std::optional<std::string>& field, int& at) {
      if (field)
        refuse_at(path_, line,
                  "a second " + std::string(element) + " in the <STMTTRN> of line " + std::to_string(t.line) +
                      " (is its </STMTTRN> missing?)");
      field = std::move(value);
      at = line;
    };
    if (element == "TRNAMT") once(t.amount, t.amount_line);
    if (element == "DTPOSTED") once(t.posted, t.posted_line);
    if (element == "FITID") t.id = value;
    if (element == "NAME") t.name = value;
    if (element == "MEMO") t.memo = value;
  }

  void refuse_error_status(std::string_view response) const {
    // Either sign is enough to refuse: severity ERROR with any code, or a code outside the
    // informational ones with any severity, as 2003 with WARN.
    if (folded_case(status_.severity) != "error" && informational(status_.code)) return;
    refuse_at(path_, status_.line,
              "the bank's response is an error, not a statement (" + std::string(response) + " STATUS code " +
                  status_.code + (status_.severity.empty() ? "" : ", " + status_.severity) +
                  (status_.message.empty() ? "" : ": " + status_.message) +
                  "): download the statement again");
  }

  double amount_of(const Transaction& t, const std::string& place) const {
    const std::string& text = *t.amount;
    // The last separator is the decimal one: "-1,50" is read with a comma, "1,234.56" with a
    // point. Without a separator the point is assumed.
    std::size_t last = text.find_last_of(".,");
    char decimal = last != std::string::npos && text[last] == ',' ? ',' : '.';
    std::string decimals = too_many_decimals(text, decimal);
    if (!decimals.empty()) throw ToolError{path_ + place + ": " + decimals};
    std::optional<StatementAmount> a = parse_statement_amount(text, decimal);
    if (!a) throw ToolError{path_ + place + ": TRNAMT \"" + text + "\" is no amount"};
    if (t.converted_by != "CURRENCY") return a->value;
    // TRNAMT is in CURSYM; CURRATE turns it into CURDEF.
    std::string rate = t.rate;
    for (char& c : rate)
      if (c == ',') c = '.';
    char* end = nullptr;
    double r = rate.empty() ? 0 : std::strtod(rate.c_str(), &end);
    // strtod must use up the whole text, so "1.08x" is refused. !(r > 0) also catches a NaN, which
    // r <= 0 would let through.
    if (rate.empty() || *end != '\0' || !(r > 0))
      throw ToolError{path_ + place + ": TRNAMT is in " + (t.symbol.empty() ? "another currency" : t.symbol) +
                      " (CURRENCY) with " + (t.rate.empty() ? "no CURRATE" : "CURRATE \"" + t.rate + "\"") +
                      ": no amount in " + (currency_.empty() ? "the statement's currency" : currency_)};
    // Rounded to cents, halves away from zero: -10.00 at 1.0825 is -10.825 and becomes -10.83.
    return std::round(a->value * r * 100) / 100;
  }

  StatementDate date_of(const Transaction& t, const std::string& place) const {
    const std::string& text = *t.posted;
    StatementDate date;
    // Only the first eight characters count: "20260105120000" gives "2026-01-05". The size is
    // tested first, as all_of would otherwise run past the end of a shorter text.
    bool digits = text.size() >= 8 &&
                  std::all_of(text.begin(), text.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
    std::string day = digits ? text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2) : "";
    if (!digits || DateFormat::iso().read(day, date) != DateFormat::Outcome::Date)
      throw ToolError{path_ + place + ": DTPOSTED \"" + text + "\" is no date (YYYYMMDD, a time may follow)"};
    return date;
  }

  StatementLine line_of(const Transaction& t) const {
    const std::string place = " line " + std::to_string(t.line);
    // These two checks must come before date_of and amount_of, which dereference the optionals
    // untested.
    if (!t.amount) throw ToolError{path_ + place + ": a transaction without an amount (TRNAMT)"};
    if (!t.posted) throw ToolError{path_ + place + ": a transaction without a date (DTPOSTED)"};
    StatementLine l;
    l.file = file_;
    l.line = t.line;
    l.date = date_of(t, " line " + std::to_string(t.posted_line));
    l.amount = amount_of(t, " line " + std::to_string(t.amount_line));
    // NAME wins over the name inside PAYEE, and the memo follows it. collapsed_blanks tidies the
    // joining blank when the memo is empty.
    l.description = collapsed_blanks((t.name.empty() ? t.payee : t.name) + " " + t.memo);
    l.currency = currency_;
    l.account = account_;
    l.id = t.id;
    return l;
  }

  // A reference, not a copy: the caller's path must outlive this object.
  const std::string& path_;
  // One string shared by every line of the statement, in place of a path copied into each.
  std::shared_ptr<const std::string> file_;
  Statement s_;
  std::vector<std::string> open_;   // every aggregate around
  std::vector<std::string> known_;  // those of them that OFX defines
  Status status_;
  // Set only between <STMTTRN> and its closing tag.
  std::optional<Transaction> transaction_;
  std::string currency_, account_;
  int statements_ = 0;
};

}  // namespace

Statement parse_ofx_statement(const std::string& bytes, const std::string& path) {
  Declared d = declared(bytes, path);
  // The readers get UTF-8 whatever the bank wrote, and the size of this converted text sets the
  // room reserved for lines.
  std::string text = statement_text_utf8(bytes, d.encoding, path);
  OfxStatement statement(path, text.size());
  if (d.xml)
    read_ofx_xml(text, path, statement);
  else
    read_ofx_sgml(text, path, statement);
  return statement.finished();
}

}  // namespace pwtool
