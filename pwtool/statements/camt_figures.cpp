/*
 * Reads the balances and the entry summary that a CAMT part states of itself, and compares them
 * with totals gathered from its entries. The reader calls camt_stated first, then CamtFigures::add
 * for the entries whose direction is known, and camt_figure_warnings last, once the totals are
 * complete. Figures are held in whole cents, so they can be compared exactly. One that is absent
 * or unreadable stays empty and is not compared, and a disagreement becomes a warning, not a
 * refusal.
 */
#include "pwtool/statements/camt_figures.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "pwtool/statements/statement_fields.hpp"

namespace pwtool {

namespace {

std::optional<long long> cents_of(const pugi::xml_node& n) {
  if (!n) return std::nullopt;
  std::optional<StatementAmount> a = parse_statement_amount(xml_text(n), '.');
  if (!a) return std::nullopt;
  // Rounded, not truncated: 0.29 * 100 is slightly below 29 in a double and would otherwise become
  // 28 cents.
  return std::llround(a->value * 100);
}

// A figure with the indicator DBIT turns negative, so a debit balance of 100.00 is held as -10000.
// Without an indicator, as for the plain sums, the value keeps the sign it is written with.
std::optional<CamtFigure> figure(const pugi::xml_node& n, XmlLines& lines, std::string name,
                                 const pugi::xml_node& indicator = {}) {
  std::optional<long long> v = cents_of(n);
  if (!v) return std::nullopt;
  if (indicator && xml_text(indicator) == "DBIT") *v = -*v;
  return CamtFigure{*v, lines.at(n.offset_debug()), std::move(name)};
}

std::optional<CamtFigure> count(const pugi::xml_node& n, XmlLines& lines, std::string name) {
  if (!n) return std::nullopt;
  std::string t = xml_text(n);
  // Digits only, and at most 15 of them, so stoll can neither throw nor overflow.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 15) return std::nullopt;
  return CamtFigure{std::stoll(t), lines.at(n.offset_debug()), std::move(name)};
}

std::string money(long long cents) {
  char out[32];
  // The sign is written apart from the digits, since -5 / 100 is 0 and would lose it: -5 cents
  // gives "-0.05".
  long long whole = std::llabs(cents);
  std::snprintf(out, sizeof out, "%s%lld.%02lld", cents < 0 ? "-" : "", whole / 100, whole % 100);
  return out;
}

}  // namespace

void CamtFigures::add(long long signed_cents, bool booked) {
  ++entries;
  // An amount of zero counts as a credit. Subtracting a negative amount keeps debit_sum positive:
  // -85000 adds 85000. An entry that is not booked enters the counts and sums but not booked_net,
  // as it does not move the booked balance.
  if (signed_cents >= 0)
    ++credits, credit_sum += signed_cents;
  else
    ++debits, debit_sum -= signed_cents;
  if (booked) booked_net += signed_cents;
}

CamtStated camt_stated(const pugi::xml_node& part, XmlLines& lines) {
  CamtStated s;
  for (pugi::xml_node bal : part.children()) {
    if (std::strcmp(xml_local_name(bal), "Bal") != 0) continue;
    std::string code = xml_text(xml_at(bal, {"Tp", "CdOrPrtry", "Cd"}));
    pugi::xml_node amount = xml_child(bal, "Amt"), indicator = xml_child(bal, "CdtDbtInd");
    // PRCD only stands in for a missing OPBD: an OPBD found later replaces it, and a PRCD found
    // later leaves the OPBD in place, so the order of the balances does not matter.
    if (code == "OPBD" || (code == "PRCD" && !(s.opening && s.opening->name == "OPBD")))
      s.opening = figure(amount, lines, code, indicator);
    else if (code == "CLBD")
      s.closing = figure(amount, lines, code, indicator);
  }
  // Without a summary the nodes below are empty, count and figure answer nullopt, and none of its
  // figures is checked.
  pugi::xml_node summary = xml_child(part, "TxsSummry");
  pugi::xml_node all = xml_child(summary, "TtlNtries"), credit = xml_child(summary, "TtlCdtNtries"),
                 debit = xml_child(summary, "TtlDbtNtries");
  s.count = count(xml_child(all, "NbOfNtries"), lines, "TtlNtries/NbOfNtries");
  s.sum = figure(xml_child(all, "Sum"), lines, "TtlNtries/Sum");
  if (pugi::xml_node net = xml_child(all, "TtlNetNtry"))
    s.net = figure(xml_child(net, "Amt"), lines, "TtlNtries/TtlNetNtry", xml_child(net, "CdtDbtInd"));
  else  // .02 names it so, its direction beside it
    s.net = figure(xml_child(all, "TtlNetNtryAmt"), lines, "TtlNtries/TtlNetNtryAmt", xml_child(all, "CdtDbtInd"));
  s.credit_count = count(xml_child(credit, "NbOfNtries"), lines, "TtlCdtNtries/NbOfNtries");
  s.credit_sum = figure(xml_child(credit, "Sum"), lines, "TtlCdtNtries/Sum");
  s.debit_count = count(xml_child(debit, "NbOfNtries"), lines, "TtlDbtNtries/NbOfNtries");
  s.debit_sum = figure(xml_child(debit, "Sum"), lines, "TtlDbtNtries/Sum");
  return s;
}

std::vector<std::string> camt_figure_warnings(const CamtStated& stated, const CamtFigures& f,
                                              const std::string& path) {
  std::vector<std::string> out;
  auto at = [&](const CamtFigure& s) { return path + " line " + std::to_string(s.line) + ": "; };
  // Needs both balances. With 100.00 at the opening and a booked net of -30.00, a stated closing
  // balance of 75.00 gives a warning that names 70.00 and 75.00, placed at the closing balance's
  // line.
  if (stated.opening && stated.closing && stated.opening->value + f.booked_net != stated.closing->value)
    out.push_back(at(*stated.closing) + "the booked entries take the opening balance (" + stated.opening->name +
                  ") of " + money(stated.opening->value) + " to " + money(stated.opening->value + f.booked_net) +
                  ", but the closing balance (CLBD) is " + money(stated.closing->value));
  auto counted = [&](const std::optional<CamtFigure>& s, long long held, const char* what) {
    if (s && s->value != held)
      out.push_back(at(*s) + "TxsSummry counts " + std::to_string(s->value) + " " + what + " (" + s->name +
                    "), the statement holds " + std::to_string(held));
  };
  auto summed = [&](const std::optional<CamtFigure>& s, long long held, const char* what) {
    if (s && s->value != held)
      out.push_back(at(*s) + "TxsSummry gives " + money(s->value) + " for " + what + " (" + s->name +
                    "), they add up to " + money(held));
  };
  counted(stated.count, f.entries, "entries");
  // The sum over all entries ignores direction and the net does not: a credit of 50.00 and a debit
  // of 20.00 make 70.00 here and 30.00 in the net.
  summed(stated.sum, f.credit_sum + f.debit_sum, "all entries");
  summed(stated.net, f.credit_sum - f.debit_sum, "the net of the entries");
  counted(stated.credit_count, f.credits, "credit entries");
  summed(stated.credit_sum, f.credit_sum, "the credit entries");
  counted(stated.debit_count, f.debits, "debit entries");
  summed(stated.debit_sum, f.debit_sum, "the debit entries");
  return out;
}

}  // namespace pwtool
