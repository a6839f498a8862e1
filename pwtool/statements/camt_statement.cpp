// CAMT.053, the ISO 20022 account statement of European banks, versions
// .001.02 to .001.08.
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_fields.hpp"
#include "pwtool/statements/statement_reader.hpp"
#include "pwtool/statements/statement_text.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

// An element's name without its namespace prefix.
const char* local_name(const pugi::xml_node& n) {
  const char* name = n.name();
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

pugi::xml_node child(const pugi::xml_node& n, const char* name) {
  for (pugi::xml_node c : n.children())
    if (std::strcmp(local_name(c), name) == 0) return c;
  return {};
}

// The element at the end of a path of names, such as {"BookgDt", "Dt"}.
pugi::xml_node at_path(pugi::xml_node n, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (!n) return {};
    n = child(n, name);
  }
  return n;
}

std::string text_of(const pugi::xml_node& n) { return collapsed_blanks(n.text().as_string()); }

// Line numbers from byte offsets, counted forward only once.
class Lines {
 public:
  explicit Lines(const std::string& text) : text_(text) {}
  int at(std::ptrdiff_t offset) {
    auto until = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
    if (until < counted_) counted_ = 0, line_ = 1;
    for (; counted_ < until && counted_ < text_.size(); ++counted_) line_ += text_[counted_] == '\n';
    return line_;
  }

 private:
  const std::string& text_;
  std::size_t counted_ = 0;
  int line_ = 1;
};

class CamtReader {
 public:
  CamtReader(const std::string& bytes, const std::string& path) : path_(path), lines_(bytes) {
    statement_.file = path;
    statement_.kind = StatementKind::Camt;
    file_ = std::make_shared<const std::string>(path);
  }

  [[noreturn]] void refuse(const pugi::xml_node& n, const std::string& what) {
    refuse_at(path_, lines_.at(n.offset_debug()), what);
  }

  void entry(const pugi::xml_node& ntry) {
    pugi::xml_node status = child(ntry, "Sts");
    std::string booked = child(status, "Cd") ? text_of(child(status, "Cd")) : text_of(status);
    if (booked != "BOOK") {
      ++statement_.not_booked;
      return;
    }
    pugi::xml_node when = at_path(ntry, {"BookgDt", "Dt"});
    if (!when) when = at_path(ntry, {"BookgDt", "DtTm"});
    if (!when) refuse(ntry, "a booked entry (Ntry) without a booking date (BookgDt)");
    StatementDate date;
    // The calendar date as written; a time and its zone after it are read past.
    std::string day = text_of(when).substr(0, 10);
    if (DateFormat::named("%Y-%m-%d")->read(day, date) != DateFormat::Outcome::Date)
      refuse(when, "the booking date \"" + text_of(when) + "\" is no date");
    bool reversal = text_of(child(ntry, "RvslInd")) == "true";
    std::vector<pugi::xml_node> details;
    for (pugi::xml_node d : ntry.children())
      if (std::strcmp(local_name(d), "NtryDtls") == 0)
        for (pugi::xml_node t : d.children())
          if (std::strcmp(local_name(t), "TxDtls") == 0) details.push_back(t);
    bool own_amounts = !details.empty();
    for (const pugi::xml_node& t : details) own_amounts = own_amounts && transaction_amount(t);
    if (!own_amounts) {
      add(ntry, date, ntry, child(ntry, "Amt"), indicator(ntry, ntry), reversal,
          details.empty() ? pugi::xml_node() : details.front());
      return;
    }
    for (const pugi::xml_node& t : details)
      add(t, date, ntry, transaction_amount(t), indicator(t, ntry), reversal, t);
  }

  Statement finish() { return std::move(statement_); }

 private:
  static pugi::xml_node transaction_amount(const pugi::xml_node& t) {
    pugi::xml_node a = child(t, "Amt");
    return a ? a : at_path(t, {"AmtDtls", "TxAmt", "Amt"});
  }

  // Money in (CRDT) or out (DBIT): a transaction's own, else its entry's.
  bool indicator(const pugi::xml_node& n, const pugi::xml_node& ntry) {
    pugi::xml_node i = child(n, "CdtDbtInd");
    if (!i) i = child(ntry, "CdtDbtInd");
    std::string v = text_of(i);
    if (v != "CRDT" && v != "DBIT") refuse(n, "CdtDbtInd \"" + v + "\" is neither CRDT nor DBIT");
    return v == "CRDT";
  }

  static std::string party_name(const pugi::xml_node& details, const char* party) {
    pugi::xml_node p = at_path(details, {"RltdPties", party});
    pugi::xml_node name = child(p, "Nm");
    if (!name) name = at_path(p, {"Pty", "Nm"});  // .08 wraps the party
    return text_of(name);
  }

  void add(const pugi::xml_node& where, const StatementDate& date, const pugi::xml_node& ntry,
           const pugi::xml_node& amount, bool money_in, bool reversal, const pugi::xml_node& details) {
    if (!amount) refuse(where, "an entry without an amount (Amt)");
    std::optional<StatementAmount> a = parse_statement_amount(text_of(amount), '.');
    if (!a) refuse(amount, "the amount \"" + text_of(amount) + "\" does not parse");
    StatementLine l{file_, lines_.at(where.offset_debug()), date, {}, 0};
    // The direction is that of the booking itself, a reversal's too; the
    // party is the other side of what is paid, or of what a reversal undoes.
    l.amount = money_in ? std::fabs(a->value) : 0.0 - std::fabs(a->value);
    bool paid_out = money_in == reversal;
    std::string text;
    if (details) {
      text = party_name(details, paid_out ? "Cdtr" : "Dbtr");
      for (pugi::xml_node u : child(details, "RmtInf").children())
        if (std::strcmp(local_name(u), "Ustrd") == 0) {
          // Appended, not joined to a leading " ": GCC 12 misreads that join at -O3.
          text += ' ';
          text += text_of(u);
        }
    }
    if (collapsed_blanks(text).empty()) text = text_of(child(ntry, "AddtlNtryInf"));
    l.description = collapsed_blanks(text);
    statement_.lines.push_back(std::move(l));
  }

  const std::string& path_;
  Lines lines_;
  Statement statement_;
  std::shared_ptr<const std::string> file_;
};

}  // namespace

Statement parse_camt_statement(const std::string& bytes, const std::string& path) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  CamtReader reader(bytes, path);
  if (!parsed) {
    Lines lines(bytes);
    refuse_at(path, lines.at(parsed.offset), std::string("not well-formed XML: ") + parsed.description());
  }
  pugi::xml_node document = doc.document_element();
  std::string space = document.attribute("xmlns").as_string();
  for (pugi::xml_attribute a : document.attributes())
    if (std::strncmp(a.name(), "xmlns:", 6) == 0 && std::strstr(a.value(), "camt.053")) space = a.value();
  std::size_t version = space.find("camt.053.001.");
  if (version != std::string::npos) {
    int v = std::atoi(space.c_str() + version + 13);
    if (v < 2 || v > 8)
      throw ToolError{path + ": CAMT.053 version " + space.substr(version) +
                      " is not one it reads (.001.02 to .001.08)"};
  }
  pugi::xml_node statements = child(document, "BkToCstmrStmt");
  if (!statements) throw ToolError{path + ": no BkToCstmrStmt: this is not a CAMT.053 account statement"};
  for (pugi::xml_node stmt : statements.children())
    if (std::strcmp(local_name(stmt), "Stmt") == 0)
      for (pugi::xml_node ntry : stmt.children())
        if (std::strcmp(local_name(ntry), "Ntry") == 0) reader.entry(ntry);
  return reader.finish();
}

}  // namespace pwtool
