/*
 * Reads the TOML rules file that tells how a bank's statements are laid out and which code each
 * line gets, and answers later which code a description and amount lead to. One RulesReader
 * handles one text: it parses it, checks the keys, reads [format], then [columns], which depends
 * on it, then compares the two and collects the rules in file order. The first thing it cannot
 * accept ends the reading with a ToolError that names the file and, where it is known, the line.
 * What it returns has therefore passed these checks, and code_for and code_category rely on that.
 */
#include "pwtool/statements/checkbook_rules.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <set>

#include "budget/index.hpp"
#include "cp437/legacy_text.hpp"
#include "pwtool/disk/tool_context.hpp"
#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_text.hpp"

namespace pwtool {

namespace {

// 1048576 bytes. It bounds files read by path; a text handed straight to parse_checkbook_rules is
// not measured.
constexpr std::size_t largest_rules_file = 1 << 20;

bool valid_code(const std::string& code) {
  // Four digits are made sure of first, so that stoi below can neither throw nor see a sign or a
  // blank.
  if (code.size() != 4 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  int category = std::stoi(code.substr(0, 2)), line = std::stoi(code.substr(2, 2));
  return category >= 1 && category <= budget::category_count && line <= budget::subaccounts_per_category;
}

// Each method either returns a value that passed its checks or leaves through refuse. The
// StatementLayout is filled in step by step, and keys that are not given leave its fields as they
// were.
class RulesReader {
 public:
  explicit RulesReader(std::string path) : path_(std::move(path)) {}

  // Being noreturn matters to the callers: after a line such as "if (!n) refuse(...)" they go on
  // to use *n.
  [[noreturn]] void refuse(const toml::node& at, const std::string& what) const {
    throw ToolError{path_ + " line " + std::to_string(at.source().begin.line) + ": " + what};
  }
  [[noreturn]] void refuse(const std::string& what) const { throw ToolError{path_ + ": " + what}; }

  // Every key of `table` is one of `known`.
  void only_keys(const toml::table& table, const std::set<std::string>& known,
                 const std::string& where) const {
    for (auto&& [key, node] : table) {
      std::string name(key.str());
      // A misspelt key is refused because nothing else would notice it: the readers below ask for
      // the keys they know and would carry on without its setting.
      if (known.count(name)) continue;
      // A common slip: a top-level key written below a table belongs to it.
      bool top = !where.empty() && name == "default";
      refuse(node, "unknown key \"" + name + "\"" + where +
                       (top ? " (write default above the first [table])" : ""));
    }
  }

  std::string text(const toml::node& node, const std::string& name) const {
    // An empty text is accepted here; callers that cannot use one test for it themselves.
    if (!node.is_string()) refuse(node, name + " must be a text in quotes");
    return node.as_string()->get();
  }

  std::string code(const toml::node& node, const std::string& name, bool may_skip = false) const {
    std::string c = text(node, name);
    // Comes before valid_code, which would refuse the word. The default code is read without
    // may_skip, so "skip" is accepted in a rule but not as the default.
    if (may_skip && c == skip_code) return c;
    if (!valid_code(c))
      refuse(node, name + " \"" + c +
                       "\" is no code: category 01 to 16 and sub-account 01 to 10 (or 00), such as \"0501\"" +
                       (may_skip ? std::string(", or \"skip\"") : std::string()));
    return c;
  }

  ColumnRef column(const toml::node& node, const std::string& name, bool header) const {
    if (node.is_integer()) {
      std::int64_t n = node.as_integer()->get();
      // The range is tested on the 64-bit value, before the cast to int could change it.
      if (n < 1 || n > 1000) refuse(node, name + " must be a column number from 1");
      // A ColumnRef holds either a number counted from 1 with an empty text, or a header text with
      // the number 0.
      return ColumnRef{"", static_cast<int>(n)};
    }
    if (!node.is_string()) refuse(node, name + " must be a header text or a column number");
    if (!header)
      refuse(node, name + " names a header text, but the statement has no header line: give its number");
    return ColumnRef{node.as_string()->get(), 0};
  }

  // Only CSV statements need it: OFX, QIF and CAMT name their own fields.
  void read_columns(const toml::node* node, bool header, StatementLayout& layout) const {
    // Rules without [columns] are accepted; columns_given then stays unset.
    if (!node) return;
    layout.columns_given = true;
    const toml::table* table = node->as_table();
    if (!table) refuse(*node, "columns must be a table: [columns]");
    only_keys(*table, {"date", "description", "amount", "debit", "credit", "direction", "currency"},
              " in [columns]");
    auto required = [&](const char* key) -> const toml::node& {
      const toml::node* n = table->get(key);
      // A missing key has no line of its own, so the message points to the [columns] table.
      if (!n) refuse(*node, std::string("[columns] needs ") + key);
      return *n;
    };
    layout.date = column(required("date"), "columns.date", header);
    const toml::node& description = required("description");
    // A description may be spread over several columns. A list such as ["Payee", "Memo"] adds two
    // references in the order written, a single value adds one.
    if (const toml::array* list = description.as_array()) {
      if (list->empty()) refuse(description, "columns.description lists no column");
      for (const toml::node& each : *list)
        layout.description.push_back(column(each, "columns.description", header));
    } else {
      layout.description.push_back(column(description, "columns.description", header));
    }
    const toml::node* amount = table->get("amount");
    const toml::node* debit = table->get("debit");
    const toml::node* credit = table->get("credit");
    if (amount && (debit || credit)) refuse(*amount, "[columns] takes amount, or debit and credit, not both");
    // Together with the line before, this leaves two forms: amount alone, or debit and credit
    // together. Debit alone passes the first test, since there is no amount, and is refused by
    // this one.
    if (!amount && !(debit && credit)) refuse(*node, "[columns] needs amount, or debit and credit");
    if (amount) layout.amount = column(*amount, "columns.amount", header);
    if (debit) layout.debit = column(*debit, "columns.debit", header);
    if (credit) layout.credit = column(*credit, "columns.credit", header);
    if (const toml::node* direction = table->get("direction")) {
      // A direction column tells which way the money went, which separate debit and credit columns
      // already do.
      if (!amount) refuse(*direction, "columns.direction goes with one amount column, not debit and credit");
      layout.direction = column(*direction, "columns.direction", header);
    }
    if (const toml::node* currency = table->get("currency"))
      layout.currency_column = column(*currency, "columns.currency", header);
  }

  // [format] before [columns]: whether there is a header decides how
  // columns may be named.
  void read_format(const toml::node* node, StatementLayout& layout) const {
    if (!node) return;
    const toml::table* table = node->as_table();
    if (!table) refuse(*node, "format must be a table: [format]");
    only_keys(*table,
              {"date", "decimal", "delimiter", "encoding", "money_out", "skip", "header", "skip_when",
               "direction_out", "direction_in", "currency", "extra_fields"},
              " in [format]");
    // Read ahead of the other keys because skip_when below looks at layout.header to decide what
    // its own keys mean.
    if (const toml::node* n = table->get("header")) {
      if (!n->is_boolean()) refuse(*n, "format.header must be true or false");
      layout.header = n->as_boolean()->get();
    }
    if (const toml::node* n = table->get("date")) {
      std::optional<DateFormat> form = DateFormat::named(text(*n, "format.date"));
      if (!form)
        refuse(*n,
               "format.date must hold the year (%Y or %y), the month (%m or %b) and the day (%d or %e) once "
               "each, with any other characters between them, such as \"%d.%m.%Y\"");
      layout.date_format = *form;
      layout.date_given = true;
    }
    if (const toml::node* n = table->get("skip_when")) {
      // skip_when has two forms: a table gives a pattern for each column it names, a plain text
      // gives one pattern without a column.
      if (const toml::table* columns = n->as_table()) {
        // { Status = "Pending" }: a column's header (or number) and what in it
        // leaves the line out.
        for (auto&& [key, value] : *columns) {
          std::string name(key.str()), pattern = text(value, "format.skip_when." + name), error;
          std::optional<RulePattern> p = RulePattern::compiled(pattern, error);
          if (!p)
            refuse(value, "format.skip_when." + name + ": RE2 does not take the regular expression \"" + pattern +
                              "\": " + error);
          ColumnRef c{name, 0};
          if (!layout.header) {
            // TOML keys are texts, so a column number arrives as "3" and has to be converted. At
            // most four digits are let through, which keeps stoi within int; "0" is refused
            // because columns count from 1.
            if (name.empty() || name.size() > 4 || name.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(name) < 1)
              refuse(value, "format.skip_when." + name +
                                " names a header text, but the statement has no header line: give its number");
            c = ColumnRef{"", std::stoi(name)};
          }
          layout.skip_when_columns.push_back({c, std::move(*p)});
        }
      } else {
        std::string pattern = text(*n, "format.skip_when"), error;
        layout.skip_when = RulePattern::compiled(pattern, error);
        if (!layout.skip_when)
          refuse(*n,
                 "format.skip_when: RE2 does not take the regular expression \"" + pattern + "\": " + error);
      }
    }
    if (const toml::node* n = table->get("currency")) {
      std::string c = text(*n, "format.currency");
      // Checked by character range, so small letters are refused and not converted: "eur" fails.
      if (c.size() != 3 || !std::all_of(c.begin(), c.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
        refuse(*n, "format.currency must be a currency's three capital letters, such as \"EUR\"");
      layout.currency = c;
    }
    if (const toml::node* n = table->get("extra_fields")) {
      if (text(*n, "format.extra_fields") != "last")
        refuse(*n, "format.extra_fields must be \"last\" (the last column's text runs on into them)");
      layout.extra_fields_last = true;
    }
    const toml::node* out = table->get("direction_out");
    const toml::node* in = table->get("direction_in");
    if (out) layout.direction_out = collapsed_blanks(text(*out, "format.direction_out"));
    if (in) layout.direction_in = collapsed_blanks(text(*in, "format.direction_in"));
    // One text without the other leaves an empty one and is refused as well. The two are compared
    // with RulePattern's whole-text match instead of ==, so that texts the matcher cannot tell
    // apart count as the same.
    if ((out || in) && (layout.direction_out.empty() || layout.direction_in.empty() ||
                        RulePattern::literal(layout.direction_out).is_whole(layout.direction_in)))
      refuse(out ? *out : *in, "format.direction_out and format.direction_in must be two different texts");
    if (const toml::node* n = table->get("decimal")) {
      std::string d = text(*n, "format.decimal");
      if (d != "." && d != ",") refuse(*n, "format.decimal must be \".\" or \",\"");
      // The text is known to be "." or "," here, so its first character is all of it; the
      // delimiter below is taken the same way.
      layout.decimal = d[0];
    }
    if (const toml::node* n = table->get("delimiter")) {
      std::string d = text(*n, "format.delimiter");
      if (d != "," && d != ";" && d != "\t") refuse(*n, "format.delimiter must be \",\", \";\" or \"\\t\"");
      layout.delimiter = d[0];
    }
    if (const toml::node* n = table->get("encoding")) {
      // Folded first, so "Latin-1" and "latin-1" are the same name. The UTF-8 names match none of
      // the branches and leave layout.encoding as it was; "iso-8859-2" is kept under its folded
      // name if the conversion library accepts it.
      std::string e = folded_case(text(*n, "format.encoding"));
      // The Latin-1 names too: banks that say Latin-1 write windows-1252.
      if (e == "windows-1252" || e == "latin-1" || e == "latin1" || e == "cp1252" || e == "iso-8859-1")
        layout.encoding = "windows-1252";
      else if (e != "utf-8" && e != "utf8" && cp437::ascii_compatible_encoding(e))
        layout.encoding = e;
      else if (e != "utf-8" && e != "utf8")
        refuse(*n,
               "format.encoding must be \"utf-8\", \"windows-1252\" (also named \"latin-1\") or another "
               "encoding iconv knows, such as \"iso-8859-2\"");
    }
    if (const toml::node* n = table->get("money_out")) {
      std::string m = text(*n, "format.money_out");
      if (m != "negative" && m != "positive")
        refuse(*n, "format.money_out must be \"negative\" or \"positive\"");
      layout.money_out_positive = m == "positive";
    }
    if (const toml::node* n = table->get("skip")) {
      // The type is tested first, as as_integer gives null for a node of another type, and the
      // range before the cast to int.
      if (!n->is_integer() || n->as_integer()->get() < 0 || n->as_integer()->get() > 1000)
        refuse(*n, "format.skip must be a number of lines, 0 to 1000");
      layout.skip = static_cast<int>(n->as_integer()->get());
    }
  }

  CheckbookRule rule(const toml::table& table) const {
    only_keys(table, {"contains", "regex", "sign", "code"}, " in a [[rule]]");
    CheckbookRule r;
    // Kept with the rule so that a message can name the rule's place in the file.
    r.line = static_cast<int>(table.source().begin.line);
    const toml::node* contains = table.get("contains");
    const toml::node* regex = table.get("regex");
    const toml::node* code_node = table.get("code");
    if (!code_node) refuse(table, "a [[rule]] needs a code");
    r.code = code(*code_node, "code", true);
    if (contains && regex) refuse(*regex, "a [[rule]] takes contains or regex, not both");
    if (!contains && !regex) refuse(table, "a [[rule]] needs contains or regex");
    if (contains) {
      r.contains = text(*contains, "contains");
      // An empty text is found in every description, so such a rule would hide all the rules after
      // it.
      if (r.contains.empty()) refuse(*contains, "contains is empty: it would take every line");
      // Both kinds of rule end up as a RulePattern in r.regex, so code_for needs a single call and
      // no case for each kind.
      r.regex = RulePattern::literal(r.contains);
    } else {
      std::string pattern = text(*regex, "regex"), error;
      r.regex = RulePattern::compiled(pattern, error);
      if (!r.regex)
        refuse(*regex, "the [[rule]] of line " + std::to_string(r.line) +
                           ": RE2 does not take the regular expression \"" + pattern + "\": " + error);
    }
    if (const toml::node* sign = table.get("sign")) {
      std::string s = text(*sign, "sign");
      if (s != "credit" && s != "debit")
        refuse(*sign, "sign must be \"credit\" (money in) or \"debit\" (money out)");
      r.sign = s == "credit" ? SignFilter::Credit : SignFilter::Debit;
    }
    return r;
  }

  CheckbookRules read(const std::string& text_of_file) const {
    toml::table root;
    try {
      // The path is passed along for the positions in the parser's errors; the text has already
      // been read.
      root = toml::parse(text_of_file, path_);
    } catch (const toml::parse_error& e) {
      throw ToolError{path_ + " line " + std::to_string(e.source().begin.line) +
                      ": not valid TOML: " + std::string(e.description())};
    }
    only_keys(root, {"default", "columns", "format", "rule"}, "");
    CheckbookRules rules;
    rules.path = path_;
    read_format(root.get("format"), rules.layout);
    // Has to follow read_format, which sets layout.header: without a header line, columns may be
    // given by number only.
    read_columns(root.get("columns"), rules.layout.header, rules.layout);
    // Tested after both tables are read, since each half may stand without the other until then. A
    // direction can only have come from [columns], so the node dereferenced for the message is
    // there; the same goes for [format] in the next test.
    if (rules.layout.direction && rules.layout.direction_out.empty())
      refuse(*root.get("columns"),
             "columns.direction needs format.direction_out and format.direction_in, the texts that mean "
             "money out and money in");
    if (!rules.layout.direction && !rules.layout.direction_out.empty())
      refuse(*root.get("format"), "format.direction_out and direction_in need columns.direction");
    if (const toml::node* d = root.get("default")) rules.default_code = code(*d, "default");
    if (const toml::node* list = root.get("rule")) {
      // Makes sure that each element is a table, so that as_table below does not give null.
      if (!list->is_array_of_tables()) refuse(*list, "rules are written as [[rule]] tables");
      // File order is kept because code_for takes the first rule that fits.
      for (const toml::node& each : *list->as_array()) rules.rules.push_back(rule(*each.as_table()));
    }
    return rules;
  }

 private:
  std::string path_;
};

}  // namespace

CheckbookRules parse_checkbook_rules(const std::string& text, const std::string& path) {
  // Opens nothing: the path only names the source in error messages.
  return RulesReader(path).read(text);
}

CheckbookRules read_checkbook_rules(const std::string& path) {
  return parse_checkbook_rules(read_input_file(path, largest_rules_file, "rules file"), path);
}

std::optional<std::string> code_for(const CheckbookRules& rules, const std::string& description,
                                    double bank_amount) {
  for (const CheckbookRule& r : rules.rules) {
    // An amount of exactly 0 is neither money in nor money out, so rules with a sign pass over it
    // and those without one still apply.
    if (r.sign == SignFilter::Credit && !(bank_amount > 0)) continue;
    if (r.sign == SignFilter::Debit && !(bank_amount < 0)) continue;
    // The first fit ends the search. With "Grocer", sign debit and code 0501, a line of -5 gives
    // "0501", while one of 5 goes on to the later rules. The pattern is there to dereference
    // because the reader refuses a rule without one.
    if (r.regex->found_in(description)) return r.code;
  }
  // May be empty when the file gives no default; the caller then reports the line as having no
  // rule.
  return rules.default_code;
}

// Needs a code of digits: "0501" gives 5, while "skip" would make stoi throw, so callers must sort
// out skipped lines first.
int code_category(const std::string& code) { return std::stoi(code.substr(0, 2)); }

}  // namespace pwtool
