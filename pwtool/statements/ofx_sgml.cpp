// The SGML of OFX 1.x: a data element is a tag and its text up to the next
// tag, its end tag optional; an aggregate is a tag with elements inside and
// its end tag.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cp437/utf8_codec.hpp"
#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/ofx_elements.hpp"
#include "pwtool/statements/statement_text.hpp"

namespace pwtool {

namespace {

// An element's text with the character entities of OFX's SGML resolved and
// its blanks collapsed.
std::string element_text(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return collapsed_blanks(std::string(text));
  static const std::pair<std::string_view, char> entities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&' && text.substr(i, 2) == "&#") {
      // A character reference, "&#233;" or "&#xE9;".
      std::size_t end = text.find(';', i);
      bool hex = text.substr(i, 3) == "&#x" || text.substr(i, 3) == "&#X";
      std::string digits(
          text.substr(i + (hex ? 3 : 2), end == std::string_view::npos ? 0 : end - i - (hex ? 3 : 2)));
      char* stop = nullptr;
      unsigned long code = digits.empty() ? 0 : std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
      if (code > 0 && code <= 0x10FFFF && *stop == '\0') {
        cp437::append_utf8(out, static_cast<char32_t>(code));
        i = end;
        continue;
      }
    }
    if (c == '&')
      for (const auto& [entity, replacement] : entities)
        if (text.substr(i, entity.size()) == entity) {
          c = replacement;
          i += entity.size() - 1;
          break;
        }
    out += c;
  }
  return collapsed_blanks(out);
}

// Data elements that may stand empty with no end tag: read as an aggregate,
// they would hold what follows them.
bool known_data_element(std::string_view name) {
  static const std::string_view names[] = {
      "NAME",     "MEMO",    "TRNAMT",  "DTPOSTED",     "FITID",         "ACCTID",   "CURDEF",
      "CURRATE",  "CURSYM",  "CODE",    "SEVERITY",     "MESSAGE",       "TRNTYPE",  "CHECKNUM",
      "REFNUM",   "SIC",     "PAYEEID", "DTUSER",       "DTAVAIL",       "BANKID",   "BRANCHID",
      "ACCTTYPE", "ACCTKEY", "SRVRTID", "CORRECTFITID", "CORRECTACTION", "EXTDNAME", "INV401KSOURCE"};
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

class SgmlReader {
 public:
  SgmlReader(const std::string& text, const std::string& path, OfxElements& out)
      : text_(text), path_(path), out_(out) {}

  void read() {
    for (move_to(text_.find('<')); at_ < text_.size(); move_to(text_.find('<', at_))) {
      if (at_ + 1 < text_.size() && text_[at_ + 1] == '!' && text_.compare(at_, 4, "<!--") == 0) {
        skip_comment();
        continue;
      }
      std::size_t end = tag_end();
      std::string_view tag(text_.data() + at_ + 1, end - at_ - 1);
      int line = line_;
      move_to(end + 1);
      if (tag.empty() || tag[0] == '?' || tag[0] == '!')
        continue;
      else if (tag[0] == '/')
        close(upper(tag.substr(1), scratch_), line);
      else
        element(upper(tag, scratch_), line);
    }
    if (!open_.empty()) {
      const Open& inner = innermost_aggregate();
      refuse_at(path_, inner.line,
                "<" + inner.name + "> is not closed: the file ends before its </" + inner.name +
                    "> (is it cut short?)");
    }
  }

 private:
  struct Open {
    std::string name;
    int line;
  };

  // The '>' of the tag at `at_`; refuses a tag cut by another or by the end.
  std::size_t tag_end() const {
    std::size_t end = at_ + 1;
    while (end < text_.size() && text_[end] != '>' && text_[end] != '<') ++end;
    if (end == text_.size() || text_[end] != '>')
      refuse_at(path_, line_, "a tag without its \">\" (is the file cut short?)");
    return end;
  }

  // Moves forward to `to`, counting lines.
  void move_to(std::size_t to) {
    if (to == std::string::npos) to = text_.size();
    line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(at_),
                                         text_.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
    at_ = to;
  }

  // A comment may hold tags: none of them counts.
  void skip_comment() {
    std::size_t end = text_.find("-->", at_ + 4);
    if (end == std::string::npos) refuse_at(path_, line_, "a comment (<!--) that is never closed (-->)");
    move_to(end + 3);
  }

  // The name in upper case: as written when it is (OFX writes it so), else
  // in `scratch`.
  static std::string_view upper(std::string_view name, std::string& scratch) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n'))
      name.remove_suffix(1);
    if (std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return name;
    scratch.assign(name);
    for (char& c : scratch)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return scratch;
  }

  // A start tag: a data element when text follows it, else an aggregate.
  void element(std::string_view name, int line) {
    std::size_t next = std::min(text_.find('<', at_), text_.size());
    std::string_view text(text_.data() + at_, next - at_);
    bool blank = text.find_first_not_of(" \t\n") == std::string_view::npos;
    bool own_end = ends_as(next, name);
    if (!blank || own_end || known_data_element(name)) {
      out_.value(name, element_text(text), line);
      move_to(next);
      if (own_end) move_to(text_.find('>', at_) + 1);
      return;
    }
    for (const Open& o : open_)
      if (o.name == name && ofx_aggregate(name))
        refuse_at(path_, o.line,
                  "<" + o.name + "> is not closed before the next <" + o.name + "> on line " +
                      std::to_string(line));
    if (open_.size() >= ofx_depth_limit)
      refuse_at(path_, line,
                "elements nested deeper than " + std::to_string(ofx_depth_limit) + ": is this OFX?");
    open_.push_back({std::string(name), line});
    out_.open(open_.back().name, line);
  }

  bool ends_as(std::size_t at, std::string_view name) const {
    if (text_.compare(at, 2, "</") != 0) return false;
    std::size_t end = text_.find('>', at);
    std::string scratch;
    return end != std::string::npos &&
           upper(std::string_view(text_).substr(at + 2, end - at - 2), scratch) == name;
  }

  // An end tag closes its aggregate and what was left open inside it, which
  // may only be elements without end tags of their own.
  void close(std::string_view name, int line) {
    std::size_t k = open_.size();
    while (k > 0 && open_[k - 1].name != name) --k;
    if (k == 0) {
      const std::string n(name);
      if (ofx_aggregate(n)) refuse_at(path_, line, "</" + n + "> where no <" + n + "> is open");
      return;  // the end tag of a data element
    }
    for (std::size_t i = open_.size(); i > k; --i)
      if (ofx_aggregate(open_[i - 1].name))
        refuse_at(path_, open_[i - 1].line,
                  "<" + open_[i - 1].name + "> is not closed before </" + std::string(name) + "> on line " +
                      std::to_string(line));
    while (open_.size() >= k) {
      out_.close(open_.back().name, line);
      open_.pop_back();
    }
  }

  const Open& innermost_aggregate() const {
    for (std::size_t i = open_.size(); i > 0; --i)
      if (ofx_aggregate(open_[i - 1].name)) return open_[i - 1];
    return open_.front();
  }

  const std::string& text_;
  const std::string& path_;
  OfxElements& out_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::vector<Open> open_;
  std::string scratch_;
};

}  // namespace

bool ofx_aggregate(std::string_view name) {
  static const std::string_view names[] = {"OFX",
                                           "SIGNONMSGSRSV1",
                                           "SONRS",
                                           "STATUS",
                                           "BANKMSGSRSV1",
                                           "CREDITCARDMSGSRSV1",
                                           "INVSTMTMSGSRSV1",
                                           "STMTTRNRS",
                                           "CCSTMTTRNRS",
                                           "INVSTMTTRNRS",
                                           "STMTRS",
                                           "CCSTMTRS",
                                           "INVSTMTRS",
                                           "BANKTRANLIST",
                                           "INVTRANLIST",
                                           "STMTTRN",
                                           "INVBANKTRAN",
                                           "PAYEE",
                                           "CURRENCY",
                                           "ORIGCURRENCY",
                                           "BANKACCTFROM",
                                           "CCACCTFROM",
                                           "INVACCTFROM",
                                           "BANKACCTTO",
                                           "CCACCTTO",
                                           "LEDGERBAL",
                                           "AVAILBAL"};
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

void read_ofx_sgml(const std::string& text, const std::string& path, OfxElements& out) {
  SgmlReader(text, path, out).read();
}

}  // namespace pwtool
