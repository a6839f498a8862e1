/*
 * Finds out what the start of a statement's bytes shows of its form. After a byte order mark and
 * blanks, text that starts with "<" or with an OFX header goes to MarkupScan, which stops after
 * two start tags; other text is searched for its first line beginning with "!". The results are
 * collected in one StatementHead, whose fields stay empty or false where nothing was found.
 */
#include "pwtool/statements/statement_head.hpp"

#include <cctype>
#include <string_view>

#include "pwtool/statements/statement_text.hpp"

namespace pwtool {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only `text` is folded, so `folded` must be given in lower case.
bool starts_with_folded(std::string_view text, std::string_view folded) {
  if (text.size() < folded.size()) return false;
  for (std::size_t i = 0; i < folded.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != folded[i]) return false;
  return true;
}

// Reads the prolog and the first two start tags, each piece once: the scan
// never goes back, so it is linear whatever the markup holds.
class MarkupScan {
 public:
  MarkupScan(const std::string& text, std::size_t at) : text_(text), at_(at) {}

  void read(StatementHead& head) {
    int elements = 0;
    while (elements < 2 && skip_to_markup()) {
      std::string_view rest(text_.data() + at_, text_.size() - at_);
      if (rest.substr(0, 4) == "<!--") {
        // Tested before "<!", which a comment also begins with. It is skipped as a whole, so that
        // a tag inside it does not count as an element.
        skip_past("-->");
      } else if (rest.substr(0, 2) == "<?") {
        head.ofx_header = head.ofx_header || starts_with_folded(rest.substr(2), "ofx");
        skip_past("?>");
      } else if (rest.substr(0, 2) == "<!") {
        skip_declaration();
      } else if (rest.substr(0, 2) == "</") {
        skip_past(">");
      } else {
        std::string prefix, name = element_name(prefix);
        if (elements == 0) {
          head.root = folded_case(name);
          // Relies on element_name having run just before: it leaves the root tag's attributes in
          // attributes_. <n:Document xmlns:n="urn:x"> gives root "document" and namespace "urn:x".
          head.root_namespace = namespace_of(prefix);
        } else {
          head.first_child = folded_case(name);
        }
        ++elements;
      }
    }
  }

 private:
  // To the next "<", past text; false at the end.
  bool skip_to_markup() {
    at_ = text_.find('<', at_);
    return at_ != std::string::npos;
  }
  void skip_past(const char* end) {
    std::size_t found = text_.find(end, at_);
    at_ = found == std::string::npos ? std::string::npos : found + std::char_traits<char>::length(end);
    // A piece that is never closed ends the scan: at the end of the text no further "<" is found.
    if (at_ == std::string::npos) at_ = text_.size();
  }
  // <!DOCTYPE ...> with an internal subset in brackets.
  void skip_declaration() {
    int depth = 0;
    for (; at_ < text_.size(); ++at_) {
      char c = text_[at_];
      if (c == '[') ++depth;
      if (c == ']') --depth;
      // A ">" within the brackets closes an inner declaration only: <!DOCTYPE a [<!ELEMENT a
      // ANY>]> ends at its second ">".
      if (c == '>' && depth <= 0) {
        ++at_;
        return;
      }
    }
  }
  // The element's local name; its prefix, if any, in `prefix`. Leaves the
  // scan at the tag's attributes.
  std::string element_name(std::string& prefix) {
    std::size_t from = ++at_;
    while (at_ < text_.size() && !blank(text_[at_]) && text_[at_] != '>' && text_[at_] != '/') ++at_;
    std::string name = text_.substr(from, at_ - from);
    if (std::size_t colon = name.find(':'); colon != std::string::npos) {
      prefix = name.substr(0, colon);
      name = name.substr(colon + 1);
    }
    // The name ended at a blank, "/" or ">". skip_tag then moves the scan past the closing ">",
    // and the text in between is kept for namespace_of.
    attributes_from_ = at_;
    skip_tag();
    attributes_ = text_.substr(attributes_from_, at_ - attributes_from_);
    return name;
  }
  void skip_tag() {
    char quote = 0;
    for (; at_ < text_.size(); ++at_) {
      char c = text_[at_];
      // Within quotes a ">" is part of the value, and only the same kind of quote ends it.
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        ++at_;
        return;
      }
    }
  }
  // The value of the xmlns attribute that binds `prefix` in the last tag.
  std::string namespace_of(const std::string& prefix) const {
    std::string key = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    // The key may turn up where it is no attribute of that name, so each find is checked and the
    // search goes on: "xmlns" also begins "xmlns:n", which is passed over because no "=" follows.
    for (std::size_t at = attributes_.find(key); at != std::string::npos;
         at = attributes_.find(key, at + 1)) {
      std::size_t i = at + key.size();
      if (at > 0 && !blank(attributes_[at - 1])) continue;
      while (i < attributes_.size() && blank(attributes_[i])) ++i;
      if (i >= attributes_.size() || attributes_[i] != '=') continue;
      ++i;
      while (i < attributes_.size() && blank(attributes_[i])) ++i;
      if (i >= attributes_.size() || (attributes_[i] != '"' && attributes_[i] != '\'')) continue;
      std::size_t end = attributes_.find(attributes_[i], i + 1);
      if (end == std::string::npos) return "";
      return attributes_.substr(i + 1, end - i - 1);
    }
    return "";
  }

  // A reference, so the text must outlive the scan.
  const std::string& text_;
  std::size_t at_;
  std::size_t attributes_from_ = 0;
  std::string attributes_;
};

// The first line that begins with "!", past blank lines and any others
// (comments, a title) before it.
std::string first_bang_line(const std::string& text, std::size_t at) {
  for (; at < text.size();) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::size_t first = at;
    while (first < end && (text[first] == ' ' || text[first] == '\t')) ++first;
    if (first < end && text[first] == '!') return folded_case(text.substr(first, end - first));
    // In "\r\n" this stops between the two bytes, which only adds an empty line to the search.
    at = end + 1;
  }
  return "";
}

}  // namespace

StatementHead statement_head(const std::string& bytes) {
  StatementHead head;
  std::size_t at = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (at < bytes.size() && blank(bytes[at])) ++at;
  std::string_view rest(bytes.data() + at, bytes.size() - at);
  head.markup = !rest.empty() && rest[0] == '<';
  // An OFX 1 header is plain text, so markup stays false. The scan below still starts here and
  // passes over the header to the first tag.
  if (starts_with_folded(rest, "ofxheader")) head.ofx_header = true;
  if (head.markup || head.ofx_header)
    MarkupScan(bytes, at).read(head);
  else
    head.qif_header = first_bang_line(bytes, at);
  return head;
}

}  // namespace pwtool
