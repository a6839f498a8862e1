/*
 * Builds the case-insensitive RE2 behind a RulePattern, from an expression or from plain text, and
 * runs partial and full matches against it. Copies of a RulePattern share one immutable RE2.
 */
#include "pwtool/statements/rule_pattern.hpp"

#include <re2/re2.h>

namespace pwtool {

std::optional<RulePattern> RulePattern::compiled(const std::string& pattern, std::string& error) {
  RE2::Options options;
  options.set_case_sensitive(false);
  options.set_log_errors(false);
  auto re = std::make_shared<const RE2>(pattern, options);
  if (!re->ok()) {
    error = re->error();
    return std::nullopt;
  }
  return RulePattern(pattern, std::move(re));
}

RulePattern RulePattern::literal(const std::string& text) {
  RE2::Options options;
  options.set_case_sensitive(false);
  // Special characters lose their meaning: "a.b" finds "A.B" but not "axb".
  options.set_literal(true);
  options.set_log_errors(false);
  return RulePattern(text, std::make_shared<const RE2>(text, options));
}

bool RulePattern::found_in(const std::string& text) const { return RE2::PartialMatch(text, *re_); }

bool RulePattern::is_whole(const std::string& text) const { return RE2::FullMatch(text, *re_); }

}  // namespace pwtool
