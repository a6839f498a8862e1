#pragma once
#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace pwtool {

// Rules between options that hold whatever the options' values: CLI11
// checks them before any command runs, and the refusal says the rule's words
// rather than CLI11's. Rules that look at a value stay the commands' checks.
class OptionRules {
 public:
  // `option` goes with none of `others`.
  void excludes(CLI::Option* option, const std::vector<CLI::Option*>& others, std::string words);
  // `option` goes only with `other` beside it.
  void needs(CLI::Option* option, CLI::Option* other, std::string words);

  // The words of a rule the parsed command line breaks; empty for none.
  std::string broken() const;

 private:
  struct Rule {
    std::function<bool()> broken;
    std::string words;
  };
  std::vector<Rule> rules_;
};

}  // namespace pwtool
