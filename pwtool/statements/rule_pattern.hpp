#pragma once
#include <memory>
#include <optional>
#include <string>

namespace re2 {
class RE2;
}

namespace pwtool {

// A regular expression of a rules file, in RE2's syntax, so that matching
// takes time linear in the text: case-insensitive, found anywhere in the text
// unless anchored.
class RulePattern {
 public:
  // Empty with `error` set when RE2 does not take the pattern (a
  // backreference, a lookahead or lookbehind, a syntax error).
  static std::optional<RulePattern> compiled(const std::string& pattern, std::string& error);
  // A text found as it is, ignoring case as the expressions do, so that the
  // two kinds of rule agree on every letter.
  static RulePattern literal(const std::string& text);
  bool found_in(const std::string& text) const;
  // The whole text, as a header or a direction is compared.
  bool is_whole(const std::string& text) const;
  const std::string& pattern() const { return pattern_; }

 private:
  RulePattern(std::string pattern, std::shared_ptr<const re2::RE2> re)
      : pattern_(std::move(pattern)), re_(std::move(re)) {}
  std::string pattern_;
  std::shared_ptr<const re2::RE2> re_;
};

}  // namespace pwtool
