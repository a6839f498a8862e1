#pragma once
#include <string>

#include "pwtool/export/journal_year.hpp"

namespace pwtool {

// A journal that hledger and ledger read as it stands: the accounts
// declared, one transaction for each month's actual amounts and one periodic
// transaction for each month's budget, the goals of `hledger balance
// --budget`. `commodity` is empty or a symbol that ledger_commodity_ok passes.
std::string ledger_journal_text(const JournalYear& year, const std::string& commodity);

// A symbol both programs read without quotes: no digit, blank, sign or
// punctuation they give a meaning.
bool ledger_commodity_ok(const std::string& symbol);

// A comment line's text with what the programs would read in it made inert:
// a bracketed date, a "date:" tag and a "::" value expression.
std::string inert_comment(const std::string& text);

}  // namespace pwtool
