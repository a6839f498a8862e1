#pragma once
// The figures a CAMT statement states of itself (its balances, its summary
// of entries), checked against the entries it holds.
#include <optional>
#include <string>
#include <vector>

#include "pwtool/statements/xml_nodes.hpp"

namespace pwtool {

// What the entries of one account's part add up to, in cents.
struct CamtFigures {
  int entries = 0, credits = 0, debits = 0;
  long long credit_sum = 0, debit_sum = 0;  // both not negative
  long long booked_net = 0;                 // money in positive
  void add(long long signed_cents, bool booked);
};

// One figure as the file states it, with where.
struct CamtFigure {
  long long value = 0;
  int line = 0;
  std::string name;  // as the file names it, such as "TtlCdtNtries/Sum"
};

struct CamtStated {
  std::optional<CamtFigure> opening, closing;  // OPBD or PRCD; CLBD
  std::optional<CamtFigure> count, sum, net, credit_count, credit_sum, debit_count, debit_sum;
};

// The stated figures of a part (Stmt, Rpt, Ntfctn); read before its entries,
// which follow them in the document.
CamtStated camt_stated(const pugi::xml_node& part, XmlLines& lines);

// A line for each stated figure the entries disagree with, both figures in
// it, as "FILE line N: ...".
std::vector<std::string> camt_figure_warnings(const CamtStated& stated, const CamtFigures& figures,
                                              const std::string& path);

}  // namespace pwtool
