// The bank import at 10,000, 100,000 and 1,000,000 statement lines: a dry
// run with --year of a year that holds fewer lines than a checkbook takes,
// the rest of other years. Each run is a child process, so its peak memory is
// its own. Two yardsticks for the time: reading the file's bytes, and
// reading it as a statement (the CSV parsed into its lines). Then OFX from
// 1,000 to 1,000,000 transactions, against the floor of summing its amounts
// with awk.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <vector>

#include "pwtool/run.hpp"
#include "pwtool/statements/statement_reader.hpp"

namespace fs = std::filesystem;

namespace {

struct Measure {
  double seconds = 0;
  long peak_kib = 0;
  int status = 0;
};

// `work` in a child process: its wall time and peak resident memory.
Measure in_child(const std::function<int()>& work) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) _exit(work());
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  Measure m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peak_kib = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return m;
}

// `lines` lines: one in a hundred of 2026 (at most 20,000), the rest spread
// over 2000 to 2025; descriptions of the lengths banks write.
void write_statement(const fs::path& path, long lines) {
  static const char* const texts[] = {
      "Corner Grocer Card 4711",         "SEPA Direct Debit City Power 03/2026 ref 99812",
      "Landlord Properties Rent flat 3", "Shell Fuel Highway 9",
      "Transfer to own savings account", "ACME Ltd SALARY"};
  std::ofstream out(path);
  out << "Date;Payee and text;Amount\n";
  long of_year = std::min(lines / 100, 20000L);
  for (long i = 0; i < lines; ++i) {
    int year = i % 100 == 0 && i / 100 < of_year ? 2026 : 2000 + static_cast<int>(i % 26);
    int month = 1 + static_cast<int>(i % 12), day = 1 + static_cast<int>(i % 28);
    char line[160];
    std::snprintf(line, sizeof line, "%02d.%02d.%d;%s %ld;-%ld,%02ld\n", day, month, year, texts[i % 6],
                  i % 997, i % 900, i % 100);
    out << line;
  }
}

// Reading the statement into its lines, which must be `lines`.
Measure parse_in_child(const fs::path& statement, const fs::path& rules, long lines) {
  return in_child([&] {
    pwtool::CheckbookRules r = pwtool::read_checkbook_rules(rules.string());
    return pwtool::read_statement(statement.string(), r.layout).lines.size() == static_cast<std::size_t>(lines)
               ? 0
               : 1;
  });
}

// The whole import as a person runs it, every line printed to /dev/null.
Measure import_in_child(const fs::path& statement, const fs::path& rules) {
  return in_child([&] {
    std::ofstream null("/dev/null");
    std::ostringstream err;
    int status = pwtool::run(
        {"checkbook", statement.string(), "--rules", rules.string(), "--dry-run", "--year", "2026"}, null, err);
    if (status != 0) std::cerr << err.str();
    return status;
  });
}

// An OFX 1 statement of `lines` transactions, one a line, of the same years.
void write_ofx(const fs::path& path, long lines) {
  std::ofstream out(path);
  out << "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nENCODING:USASCII\nCHARSET:1252\n\n<OFX>\n"
         "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20260401</SONRS>"
         "</SIGNONMSGSRSV1>\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n"
         "<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>1<ACCTID>1234<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
         "<BANKTRANLIST><DTSTART>20000101<DTEND>20261231\n";
  long of_year = std::min(lines / 100, 20000L);
  for (long i = 0; i < lines; ++i) {
    int year = i % 100 == 0 && i / 100 < of_year ? 2026 : 2000 + static_cast<int>(i % 26);
    int month = 1 + static_cast<int>(i % 12), day = 1 + static_cast<int>(i % 28);
    char line[200];
    std::snprintf(line, sizeof line,
                  "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>%d%02d%02d120000<TRNAMT>-%ld.%02ld<FITID>%ld"
                  "<NAME>Corner Grocer %ld<MEMO>Card 4711</STMTTRN>\n",
                  year, month, day, i % 900, i % 100, i, i % 997);
    out << line;
  }
  out << "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n</OFX>\n";
}

// The OFX import against awk summing the same file's amounts: the least
// any reader of its text could take.
int ofx_table(const fs::path& folder, const fs::path& rules) {
  std::printf("\n%10s %9s %8s %8s %9s %8s %12s %9s\n", "OFX lines", "file MiB", "awk s", "parse s", "import s",
              "x awk", "us/line", "peak MiB");
  for (long lines : {1000L, 10000L, 100000L, 1000000L}) {
    fs::path statement = folder / ("statement-" + std::to_string(lines) + ".ofx");
    write_ofx(statement, lines);
    double file_mib = static_cast<double>(fs::file_size(statement)) / (1 << 20);
    Measure awk = in_child([&] {
      std::string command = "awk -F'<TRNAMT>' 'NF > 1 { split($2, a, \"<\"); s += a[1] } END { print s }' " +
                            statement.string() + " >/dev/null";
      return std::system(command.c_str()) == 0 ? 0 : 1;
    });
    Measure parse = parse_in_child(statement, rules, lines);
    Measure import = import_in_child(statement, rules);
    if (awk.status != 0 || parse.status != 0 || import.status != 0) {
      std::fprintf(stderr, "the OFX of %ld lines: awk %d, parse %d, import %d\n", lines, awk.status,
                   parse.status, import.status);
      return 1;
    }
    std::printf("%10ld %9.1f %8.3f %8.3f %9.3f %8.1f %12.3f %9.1f\n", lines, file_mib, awk.seconds, parse.seconds,
                import.seconds, import.seconds / awk.seconds, import.seconds * 1e6 / static_cast<double>(lines),
                static_cast<double>(import.peak_kib) / 1024);
  }
  return 0;
}

}  // namespace

int main() {
  fs::path folder = fs::temp_directory_path() / ("pwbench-statements-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::path rules = folder / "rules.toml";
  std::ofstream(rules) << "default = \"1601\"\n[columns]\ndate = 1\ndescription = 2\namount = 3\n"
                          "[format]\ndate = \"%d.%m.%Y\"\ndecimal = \",\"\n"
                          "[[rule]]\nregex = \"(a|aa)*c\"\ncode = \"0901\"\n"
                          "[[rule]]\ncontains = \"grocer\"\ncode = \"0501\"\n"
                          "[[rule]]\ncontains = \"own savings\"\ncode = \"skip\"\n";
  std::printf("%10s %9s %8s %8s %9s %8s %12s %9s %7s\n", "lines", "file MiB", "read s", "parse s", "import s",
              "x parse", "lines/s", "peak MiB", "x file");
  for (long lines : {10000L, 100000L, 1000000L}) {
    fs::path statement = folder / ("statement-" + std::to_string(lines) + ".csv");
    write_statement(statement, lines);
    double file_mib = static_cast<double>(fs::file_size(statement)) / (1 << 20);
    Measure read = in_child([&] {
      std::ifstream in(statement, std::ios::binary);
      std::vector<char> buffer(1 << 16);
      while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
      }
      return 0;
    });
    Measure parse = parse_in_child(statement, rules, lines);
    Measure import = import_in_child(statement, rules);
    if (import.status != 0) {
      std::fprintf(stderr, "the import of %ld lines ended with status %d\n", lines, import.status);
      return 1;
    }
    std::printf("%10ld %9.1f %8.3f %8.3f %9.3f %8.1f %12.0f %9.1f %7.1f\n", lines, file_mib, read.seconds,
                parse.seconds, import.seconds, import.seconds / parse.seconds,
                static_cast<double>(lines) / import.seconds, static_cast<double>(import.peak_kib) / 1024,
                static_cast<double>(import.peak_kib) / 1024 / file_mib);
  }
  int status = ofx_table(folder, rules);
  if (!std::getenv("PW_BENCH_KEEP")) fs::remove_all(folder);
  return status;
}
