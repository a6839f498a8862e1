#pragma once
#include <string>
#include <vector>

#include "pwtool/statements/statement_head.hpp"
#include "pwtool/statements/statement_reader.hpp"

namespace pwtool {

// A form of statement: its kind, how its content shows it, and its reader.
// A new form is a reader file and one line of the table.
struct StatementForm {
  StatementKind kind;
  const char* name;
  bool (*recognises)(const StatementHead& head);
  Statement (*read)(std::string bytes, const std::string& path, const StatementLayout& layout);
};

// In the order they are tried.
const std::vector<StatementForm>& statement_forms();

// The form whose content `bytes` are; refuses a file of no form it reads.
const StatementForm& statement_form(const std::string& bytes, const std::string& path);

}  // namespace pwtool
