// CAMT, the ISO 20022 cash-management messages of European banks: the
// account report (.052, Rpt), the statement (.053, Stmt) and the debit and
// credit notification (.054, Ntfctn), versions .001.02 to .001.13.
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "pwtool/disk/tool_context.hpp"
#include "pwtool/statements/camt_figures.hpp"
#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_fields.hpp"
#include "pwtool/statements/statement_reader.hpp"
#include "pwtool/statements/statement_text.hpp"
#include "pwtool/statements/xml_nodes.hpp"

namespace pwtool {

namespace {

// The three messages: the element under Document, and the one that each
// account's part of it is.
struct CamtMessage {
  const char* root;
  const char* part;
  const char* name;
};
constexpr CamtMessage camt_messages[] = {
    {"BkToCstmrAcctRpt", "Rpt", "CAMT.052 account report"},
    {"BkToCstmrStmt", "Stmt", "CAMT.053 account statement"},
    {"BkToCstmrDbtCdtNtfctn", "Ntfctn", "CAMT.054 notification"},
};

constexpr int first_version = 2, last_version = 13;

// A detail's own amount: Amt from .03 on, AmtDtls/TxAmt in .02. An
// instructed or counter-value amount is what was asked or converted, never
// what was booked.
pugi::xml_node detail_amount(const pugi::xml_node& t) {
  pugi::xml_node a = xml_child(t, "Amt");
  return a ? a : xml_at(t, {"AmtDtls", "TxAmt", "Amt"});
}

class CamtReader {
 public:
  CamtReader(const std::string& bytes, const std::string& path) : path_(path), lines_(bytes) {
    statement_.file = path;
    statement_.kind = StatementKind::Camt;
    // The lines share this one copy of the path instead of each holding its own.
    file_ = std::make_shared<const std::string>(path);
  }

  [[noreturn]] void refuse(const pugi::xml_node& n, const std::string& what) {
    refuse_at(path_, lines_.at(n.offset_debug()), what);
  }

  // One account's part: its account, currency, balances and entries.
  void part(const pugi::xml_node& part) {
    pugi::xml_node account = xml_child(part, "Acct");
    account_ = xml_text(xml_at(account, {"Id", "IBAN"}));
    if (account_.empty()) account_ = xml_text(xml_at(account, {"Id", "Othr", "Id"}));
    currency_ = xml_text(xml_child(account, "Ccy"));
    CamtStated stated = camt_stated(part, lines_);
    CamtFigures figures;
    for (pugi::xml_node ntry : part.children())
      if (std::strcmp(xml_local_name(ntry), "Ntry") == 0) entry(ntry, figures);
    for (std::string& w : camt_figure_warnings(stated, figures, path_))
      statement_.warnings.push_back(std::move(w));
  }

  // Moves the statement out, so it is called once, after the last entry.
  Statement finish() { return std::move(statement_); }

 private:
  void entry(const pugi::xml_node& ntry, CamtFigures& figures) {
    pugi::xml_node amount = xml_child(ntry, "Amt");
    if (!amount) refuse(ntry, "an entry (Ntry) without an amount (Amt)");
    std::string amount_text = xml_text(amount);
    std::optional<StatementAmount> a = parse_statement_amount(amount_text, '.');
    if (!a && !too_many_decimals(amount_text, '.').empty())
      refuse(amount, too_many_decimals(amount_text, '.'));
    if (!a) refuse(amount, "the amount \"" + amount_text + "\" does not parse");
    if (a->value < 0 || amount_text.find('-') != std::string::npos)
      refuse(amount, "the amount \"" + amount_text +
                         "\" is negative: an amount (Amt) is never below 0, CdtDbtInd gives its direction");
    long long whole_cents = std::llround(a->value * 100);
    pugi::xml_node status = xml_child(ntry, "Sts");
    std::string booked = xml_child(status, "Cd") ? xml_text(xml_child(status, "Cd")) : xml_text(status);
    if (booked != "BOOK") {
      // Counted in the file's own figures as far as it says its direction.
      std::string direction = xml_text(xml_child(ntry, "CdtDbtInd"));
      if (direction == "CRDT" || direction == "DBIT")
        figures.add(direction == "CRDT" ? whole_cents : -whole_cents, false);
      ++statement_.not_booked;
      return;
    }
    std::string currency = amount.attribute("Ccy").as_string();
    if (!currency_.empty() && !currency.empty() && currency != currency_)
      refuse(amount, "the entry's amount is in " + currency + ", the account's currency (Acct/Ccy) is " + currency_ +
                         ", and the file gives no amount in " + currency_);
    if (currency.empty()) currency = currency_;
    pugi::xml_node when = xml_at(ntry, {"BookgDt", "Dt"});
    if (!when) when = xml_at(ntry, {"BookgDt", "DtTm"});
    if (!when) refuse(ntry, "a booked entry (Ntry) without a booking date (BookgDt)");
    StatementDate date;
    // The calendar date as written; a time and its zone after it are read past.
    std::string day = xml_text(when).substr(0, 10);
    if (DateFormat::iso().read(day, date) != DateFormat::Outcome::Date)
      refuse(when, "the booking date \"" + xml_text(when) + "\" is no date");
    bool money_in = indicator(ntry, ntry);
    long long cents = money_in ? whole_cents : -whole_cents;
    figures.add(cents, true);
    bool reversal = xml_text(xml_child(ntry, "RvslInd")) == "true";
    std::vector<pugi::xml_node> details;
    for (pugi::xml_node d : ntry.children())
      if (std::strcmp(xml_local_name(d), "NtryDtls") == 0)
        for (pugi::xml_node t : d.children())
          if (std::strcmp(xml_local_name(t), "TxDtls") == 0) details.push_back(t);

    StatementLine proto{file_, lines_.at(ntry.offset_debug()), date, {}, 0, currency, account_, {}};
    std::string reference = xml_text(xml_child(ntry, "AcctSvcrRef"));
    // The booked entry as a unit: its reference with its date and amount,
    // which the lines split from it share.
    if (!reference.empty()) proto.id = reference + " " + day + " " + std::to_string(cents);

    if (details_add_up(details, ntry, currency, cents)) {
      for (const pugi::xml_node& t : details) {
        StatementLine l = proto;
        l.line = lines_.at(t.offset_debug());
        bool in = indicator(t, ntry);
        l.amount = (in ? 1.0 : -1.0) * std::fabs(parse_statement_amount(xml_text(detail_amount(t)), '.')->value);
        l.description = description(t, in == reversal);
        statement_.lines.push_back(std::move(l));
      }
      return;
    }
    StatementLine l = proto;
    l.amount = money_in ? a->value : 0.0 - a->value;
    std::string text;
    for (const pugi::xml_node& t : details) {
      std::string d = description(t, money_in == reversal);
      if (!d.empty()) text += (text.empty() ? "" : "; ") + d;
    }
    if (text.empty()) text = xml_text(xml_child(ntry, "AddtlNtryInf"));
    l.description = collapsed_blanks(text);
    statement_.lines.push_back(std::move(l));
  }

  // Whether each detail carries an amount of its own in the entry's
  // currency, and together they make the entry's amount.
  bool details_add_up(const std::vector<pugi::xml_node>& details, const pugi::xml_node& ntry,
                      const std::string& currency, long long cents) {
    if (details.empty()) return false;
    long long sum = 0;
    for (const pugi::xml_node& t : details) {
      pugi::xml_node a = detail_amount(t);
      if (!a) return false;
      std::string c = a.attribute("Ccy").as_string();
      if (!c.empty() && c != currency) return false;
      std::optional<StatementAmount> v = parse_statement_amount(xml_text(a), '.');
      if (!v || v->value < 0) return false;
      sum += std::llround(v->value * 100) * (indicator(t, ntry) ? 1 : -1);
    }
    return sum == cents;
  }

  // Money in (CRDT) or out (DBIT): a detail's own, else its entry's.
  bool indicator(const pugi::xml_node& n, const pugi::xml_node& ntry) {
    pugi::xml_node i = xml_child(n, "CdtDbtInd");
    if (!i) i = xml_child(ntry, "CdtDbtInd");
    std::string v = xml_text(i);
    if (v != "CRDT" && v != "DBIT") refuse(n, "CdtDbtInd \"" + v + "\" is neither CRDT nor DBIT");
    return v == "CRDT";
  }

  static std::string party_name(const pugi::xml_node& details, const char* party) {
    pugi::xml_node p = xml_at(details, {"RltdPties", party});
    pugi::xml_node name = xml_child(p, "Nm");
    if (!name) name = xml_at(p, {"Pty", "Nm"});  // .08 on wrap the party
    return xml_text(name);
  }

  // The other side of what is paid, or of what a reversal undoes, and the
  // remittance text.
  static std::string description(const pugi::xml_node& details, bool paid_out) {
    std::string text = party_name(details, paid_out ? "Cdtr" : "Dbtr");
    for (pugi::xml_node u : xml_child(details, "RmtInf").children())
      if (std::strcmp(xml_local_name(u), "Ustrd") == 0) {
        // Appended, not joined to a leading " ": GCC 12 misreads that join at -O3.
        text += ' ';
        text += xml_text(u);
      }
    return collapsed_blanks(text);
  }

  const std::string& path_;
  XmlLines lines_;
  Statement statement_;
  std::shared_ptr<const std::string> file_;
  std::string account_, currency_;
};

}  // namespace

Statement parse_camt_statement(const std::string& bytes, const std::string& path) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  CamtReader reader(bytes, path);
  if (!parsed) {
    XmlLines lines(bytes);
    refuse_at(path, lines.at(parsed.offset), std::string("not well-formed XML: ") + parsed.description());
  }
  pugi::xml_node document = doc.document_element();
  std::string space = document.attribute("xmlns").as_string();
  for (pugi::xml_attribute a : document.attributes())
    if (std::strncmp(a.name(), "xmlns:", 6) == 0 && std::strstr(a.value(), "camt.05")) space = a.value();
  std::size_t version = space.find(".001.");
  if (space.find("camt.05") != std::string::npos && version != std::string::npos) {
    int v = std::atoi(space.c_str() + version + 5);
    if (v < first_version || v > last_version)
      throw ToolError{path + ": CAMT version " + space.substr(space.find("camt.05")) +
                      " is not one it reads (.001.02 to .001.13)"};
  }
  for (const CamtMessage& m : camt_messages) {
    pugi::xml_node message = xml_child(document, m.root);
    if (!message) continue;
    int parts = 0;
    for (pugi::xml_node part : message.children())
      if (std::strcmp(xml_local_name(part), m.part) == 0) reader.part(part), ++parts;
    if (parts == 0)
      throw ToolError{path + ": the " + m.name + " holds no " + m.part + ": no statement to read"};
    return reader.finish();
  }
  throw ToolError{path +
                  ": no BkToCstmrStmt, BkToCstmrAcctRpt or BkToCstmrDbtCdtNtfctn: this is no CAMT.053 "
                  "statement, CAMT.052 report or CAMT.054 notification"};
}

}  // namespace pwtool
