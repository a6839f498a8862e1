#pragma once
#include <string>

#include "pwtool/export/journal_year.hpp"

namespace pwtool {

// A journal that hledger and ledger read as it stands, in their strict
// modes too: the accounts and commodity declared, one transaction for each month's actual amounts and one periodic
// transaction for each month's budget, the goals of `hledger balance
// --budget`. `commodity` is empty or a symbol that ledger_commodity_ok passes.
std::string ledger_journal_text(const JournalYear& year, const std::string& commodity);

// A symbol both programs read without quotes: no digit, blank, sign or
// punctuation they give a meaning.
bool ledger_commodity_ok(const std::string& symbol);

// A comment line's text with what the programs would read in it made inert:
// a bracketed date, and every colon after a word (a tag, metadata, a date or
// a value expression).
std::string inert_comment(const std::string& text);

}  // namespace pwtool
