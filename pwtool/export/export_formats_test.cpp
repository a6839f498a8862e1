/*
 * Checks that the command line takes its choices, help and refusals from the format table it is
 * given. The fixture copies the shipped table, adds an invented tally format and builds the export
 * command on the result; said() then runs one line and gives back either the output or the error's
 * message as a plain string to compare.
 */
#include "pwtool/export/export_formats.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "pwtool/export/export_command.hpp"
#include "support/tool_disk.hpp"

namespace {

std::string tally(pwtool::NamedDisk& hold, const pwtool::ExportRequest& request) {
  // Echoes the disk's name and the --bom flag, so the output proves that both reached the
  // renderer.
  return "tally of " + hold.name() + (request.bom ? " with a mark" : "") + "\n";
}

// The command line built from the shipped table and one more line, and what
// a line given to it says.
struct TableWithTally : pwtool_testing::ToolDisk {
  TableWithTally() : formats(pwtool::export_formats().begin(), pwtool::export_formats().end()) {
    // Takes --report all and --bom only, which the refusals below rely on.
    formats.push_back({"tally", " (a count)", {false, false, true}, {false, false, true}, tally, nullptr});
    // The span is made after push_back, which may move the vector's storage.
    pwtool::add_export_command(app, ctx, status, formats);
  }
  std::string said(std::vector<std::string> line) {
    // One fixture runs several lines, so the text of the run before is dropped first.
    out.str("");
    // CLI11's parse of a vector expects the arguments last first.
    std::vector<std::string> reversed(line.rbegin(), line.rend());
    try {
      app.parse(reversed);
    } catch (const CLI::ParseError& e) {
      return e.what();
    } catch (const pwtool::ToolError& e) {
      return e.message;
    }
    return out.str();
  }

  std::vector<pwtool::ExportFormat> formats;
  // Both streams stand before ctx because members are initialised in the order of declaration.
  std::ostringstream out, err;
  pwtool::ToolContext ctx{out, err, files, "/", {}, {}};
  CLI::App app;
  int status = 0;
};

}  // namespace

TEST(ExportFormats, AFormatAddedToTheTableIsOfferedAndCheckedByTheCommandLine) {
  TableWithTally t;
  const std::string help = t.app.get_subcommand("export")->help();
  EXPECT_NE(help.find("beancount, html with --report all, xlsx (a workbook), or tally (a count)"), std::string::npos) << help;
  EXPECT_NE(help.find("with csv or tally: a UTF-8 byte order mark"), std::string::npos) << help;
  EXPECT_NE(help.find("{text,csv,json,ledger,beancount,html,xlsx,tally}"), std::string::npos) << help;

  EXPECT_EQ(t.said({"export", "/B", "--report", "all", "--format", "tally", "--bom"}),
            "tally of /B with a mark\n");
  const struct {
    std::vector<std::string> line;
    std::string message;
  } refused[] = {
      {{"export", "/B", "--report", "monthly", "--months", "3", "--format", "tally"},
       "--format tally goes with --report all"},
      {{"export", "/B", "--report", "year", "--item", "2", "--format", "tally"},
       "--format tally goes with --report all"},
      {{"export", "/B", "--report", "all", "--format", "tally", "--year", "1990"},
       "--year goes with --format ledger or beancount"},
      {{"export", "/B", "--report", "all", "--format", "json", "--bom"},
       "--bom goes with --format csv or tally"},
      {{"export", "/B", "--report", "all", "--format", "tallies"},
       "--format: tallies not in {text,csv,json,ledger,beancount,html,xlsx,tally}"},
  };
  // line[3] is the word after --report, printed to tell the cases apart.
  for (const auto& r : refused) EXPECT_EQ(t.said(r.line), r.message) << r.line[3];
}
