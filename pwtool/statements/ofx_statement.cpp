// OFX 1.x (SGML) and 2.x (XML), and QFX, which is OFX: the transactions as
// libofx reads them.
#include <libofx/libofx.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <utility>

#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_fields.hpp"
#include "pwtool/statements/statement_reader.hpp"
#include "pwtool/statements/statement_text.hpp"
#include "pwtool/disk/tool_context.hpp"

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
// DTPOSTED as written, its amount, and its NAME (also inside a PAYEE
// aggregate) and MEMO for when libofx drops them.
struct Written {
  int line = 0;
  std::string posted, amount, name, memo;
};

// The character entities of SGML and XML OFX in an element's text.
std::string without_entities(const std::string& text) {
  static const std::pair<const char*, char> entities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    if (text[i] == '&')
      for (const auto& [entity, c] : entities)
        if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
          out += c;
          i += std::char_traits<char>::length(entity) - 1;
          replaced = true;
          break;
        }
    if (!replaced) out += text[i];
  }
  return out;
}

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
    w.name = without_entities(tag_value(folded, text, at, end, "name"));
    w.memo = without_entities(tag_value(folded, text, at, end, "memo"));
    out.push_back(std::move(w));
    at = next;
  }
  return out;
}

// The statement's bytes as a file of their own that libofx opens by name,
// so that it reads what was read and not the path again. Empty when the
// system offers no such file.
class BytesAsFile {
 public:
  explicit BytesAsFile(const std::string& bytes) : fd_(memfd_create("pwtool-ofx", MFD_CLOEXEC)) {
    for (std::size_t done = 0; fd_ >= 0 && done < bytes.size();) {
      ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        drop();
      else
        done += static_cast<std::size_t>(n);
    }
    if (fd_ >= 0) path_ = "/proc/self/fd/" + std::to_string(fd_);
    if (fd_ >= 0 && ::access(path_.c_str(), R_OK) != 0) drop();
  }
  ~BytesAsFile() { drop(); }
  BytesAsFile(const BytesAsFile&) = delete;
  BytesAsFile& operator=(const BytesAsFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  void drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
  }
  int fd_;
  std::string path_;
};

}  // namespace

Statement parse_ofx_statement(const std::string& bytes, const std::string& path) {
  // libofx speaks on standard error unless told not to.
  ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
  ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
  std::vector<Transaction> transactions;
  {
    BytesAsFile same(bytes);
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, on_transaction, &transactions);
    libofx_proc_file(context, same.path().empty() ? path.c_str() : same.path().c_str(), AUTODETECT);
    libofx_free_context(context);
  }

  std::vector<Written> written = written_transactions(bytes);
  // Paired by their order: with counts that differ, a line would take
  // another's date and amount.
  if (written.size() != transactions.size())
    throw ToolError{path + ": libofx reads " + std::to_string(transactions.size()) +
                    " transactions where the file holds " + std::to_string(written.size()) +
                    " STMTTRN: is it damaged?"};
  Statement s;
  s.file = path;
  s.kind = StatementKind::Ofx;
  auto file = std::make_shared<const std::string>(path);
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    const Transaction& t = transactions[i];
    const Written& w = written[i];
    StatementLine l{file, w.line, {}, {}, 0, {}, {}, {}};
    const std::string place = " line " + std::to_string(l.line);
    if (!t.amount_valid) throw ToolError{path + place + ": a transaction without an amount (TRNAMT)"};
    // libofx reads "2,450.00" as 2: the amount as written, its decimal
    // separator the last point or comma in it (OFX allows either).
    std::size_t last = w.amount.find_last_of(".,");
    char decimal = last != std::string::npos && w.amount[last] == ',' ? ',' : '.';
    std::optional<StatementAmount> a = parse_statement_amount(w.amount, decimal);
    if (!a) throw ToolError{path + place + ": TRNAMT \"" + w.amount + "\" is no amount"};
    l.amount = a->value;
    // libofx drops an element that comes out of its order (SIC after NAME).
    l.description =
        collapsed_blanks((t.name.empty() ? w.name : t.name) + " " + (t.memo.empty() ? w.memo : t.memo));
    if (w.posted.size() >= 8) {
      std::string day = w.posted.substr(0, 4) + "-" + w.posted.substr(4, 2) + "-" + w.posted.substr(6, 2);
      if (DateFormat::named("%Y-%m-%d")->read(day, l.date) != DateFormat::Outcome::Date)
        throw ToolError{path + place + ": DTPOSTED \"" + w.posted + "\" is no date"};
    } else if (t.posted_valid) {
      // Without the text, the day libofx places at noon in UTC.
      std::tm day{};
      gmtime_r(&t.posted, &day);
      l.date = StatementDate{day.tm_year + 1900, day.tm_mon + 1, day.tm_mday};
    } else {
      throw ToolError{path + place + ": a transaction without a date (DTPOSTED)"};
    }
    s.lines.push_back(std::move(l));
  }
  return s;
}

}  // namespace pwtool
