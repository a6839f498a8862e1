#include "pwtool/disk/option_rules.hpp"

#include <algorithm>

namespace pwtool {

namespace {

// The help keeps what it showed before the rule: each option's description
// says what it goes with, in our words, where CLI11 would add "Excludes:".
void keep_help(CLI::Option* option) {
  if (!option->get_option_text().empty()) return;
  std::string text = CLI::Formatter().make_option_opts(option);
  // A flag shows nothing; a blank stands in, lost in the help's padding.
  option->option_text(text.empty() ? " " : text.substr(1));
}

}  // namespace

void OptionRules::excludes(CLI::Option* option, const std::vector<CLI::Option*>& others, std::string words) {
  keep_help(option);
  for (CLI::Option* other : others) {
    keep_help(other);
    option->excludes(other);
  }
  rules_.push_back({[option, others] {
                      return option->count() > 0 &&
                             std::any_of(others.begin(), others.end(),
                                         [](CLI::Option* o) { return o->count() > 0; });
                    },
                    std::move(words)});
}

void OptionRules::needs(CLI::Option* option, CLI::Option* other, std::string words) {
  keep_help(option);
  option->needs(other);
  rules_.push_back(
      {[option, other] { return option->count() > 0 && other->count() == 0; }, std::move(words)});
}

std::string OptionRules::broken() const {
  for (const Rule& rule : rules_)
    if (rule.broken()) return rule.words;
  return "";
}

}  // namespace pwtool
