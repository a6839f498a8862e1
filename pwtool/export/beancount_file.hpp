#pragma once
#include <string>

#include "pwtool/export/journal_year.hpp"

namespace pwtool {

// A Beancount file that bean-check passes: every account used opened on the
// year's first day, one transaction for each month's actual amounts, and the
// budget as the web front end's monthly budget entries, one where an
// account's budget changes.
std::string beancount_text(const JournalYear& year, const std::string& currency);

// A currency as Beancount spells one: a capital, then capitals, digits and
// ' . _ -, ending in a capital or digit; 2 to 24 characters.
bool beancount_currency_ok(const std::string& symbol);

}  // namespace pwtool
