// Every statement reader on bytes of any content: each either reads them
// into lines or refuses them with a message naming the file; nothing
// crashes, hangs or reads past what it was given.
#include <cstdint>
#include <string>

#include "pwtool/disk/tool_context.hpp"
#include "pwtool/statements/statement_reader.hpp"

namespace {

const pwtool::CheckbookRules& rules_of(std::uint8_t pick) {
  static const pwtool::CheckbookRules plain = pwtool::parse_checkbook_rules("default = \"1600\"\n", "r.toml");
  static const pwtool::CheckbookRules csv = pwtool::parse_checkbook_rules(
      "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n[format]\nencoding = "
      "\"windows-1252\"\n",
      "r.toml");
  return pick % 2 ? csv : plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    pwtool::Statement s = pwtool::parse_statement(bytes, "s", rules_of(data[0]).layout);
    for (const pwtool::StatementLine& l : s.lines)
      if (l.line < 1) __builtin_trap();  // every line names where it starts
  } catch (const pwtool::ToolError& e) {
    if (e.message.rfind("s", 0) != 0 && e.message.rfind("the statement", 0) != 0) __builtin_trap();
  }
  return 0;
}
