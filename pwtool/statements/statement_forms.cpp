/*
 * Holds the table of statement forms and picks the first whose test accepts a file's head; the
 * entry found carries the reader to call. CSV accepts any head without markup, so it must stay
 * last: before QIF or OFX it would take their plain-text files.
 */
#include "pwtool/statements/statement_forms.hpp"

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

const std::vector<StatementForm>& statement_forms() {
  static const std::vector<StatementForm> forms = {
      {StatementKind::Ofx, "OFX",
       [](const StatementHead& h) { return h.ofx_header || (h.markup && h.root == "ofx"); },
       [](std::string b, const std::string& p, const StatementLayout&) { return parse_ofx_statement(b, p); }},
      {StatementKind::Camt, "CAMT",
       [](const StatementHead& h) {
         // Root and child names arrive in lower case. Without a ":camt." namespace, a first child
         // such as <BkToCstmrStmt> still decides.
         return h.root == "document" &&
                (h.root_namespace.find(":camt.") != std::string::npos || h.first_child.rfind("bktocstmr", 0) == 0);
       },
       [](std::string b, const std::string& p, const StatementLayout&) {
         return parse_camt_statement(b, p);
       }},
      {StatementKind::Qif, "QIF",
       [](const StatementHead& h) {
         for (const char* header : {"!type:", "!account", "!option", "!clear"})
           if (h.qif_header.rfind(header, 0) == 0) return true;
         return false;
       },
       parse_qif_statement},
      // Text that shows no other form; its rules' columns say whether it is one.
      {StatementKind::Csv, "CSV", [](const StatementHead& h) { return !h.markup; }, parse_csv_statement},
  };
  return forms;
}

const StatementForm& statement_form(const std::string& bytes, const std::string& path) {
  StatementHead head = statement_head(bytes);
  for (const StatementForm& form : statement_forms())
    if (form.recognises(head)) return form;
  // Only markup gets here, since the CSV entry takes every other head, so the message can name a
  // root element.
  throw ToolError{path + ": an XML document whose root is <" + head.root + ">" +
                  (head.root_namespace.empty() ? "" : " in " + head.root_namespace) +
                  ": not a statement pwtool reads (CSV, OFX/QFX, QIF, CAMT)"};
}

}  // namespace pwtool
