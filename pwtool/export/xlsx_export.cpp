/*
 * Produces a workbook as bytes in memory. The figures are taken from the disk and written to a
 * scratch file beside the output, which is read back and then deleted. Writing the bytes to their
 * destination is left to the caller.
 */
#include "pwtool/export/xlsx_export.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "pwtool/export/output_file.hpp"
#include "pwtool/export/workbook_figures.hpp"
#include "pwtool/export/xlsx_workbook.hpp"

namespace pwtool {

namespace {

// The library writes a file by its name: one of our own beside the output,
// gone again once its bytes are read.
class ScratchFile {
 public:
  ScratchFile(const std::string& folder, const std::string& name) {
    for (int attempt = 0;; ++attempt) {
      path_ =
          folder + "/." + name + ".pwtool-" + std::to_string(::getpid()) + "-book" + std::to_string(attempt);
      // O_EXCL makes open fail on a name already taken, so an existing file is never overwritten.
      // For "a.xlsx" and process 42 the first try is ".a.xlsx.pwtool-42-book0".
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd >= 0) {
        ::close(fd);
        return;
      }
      // Only a taken name is worth another try, up to number 100; other errors end the loop at
      // once.
      if (errno != EEXIST || attempt >= 100)
        throw ToolError{"cannot make the workbook in " + folder + ": " + std::strerror(errno)};
    }
  }
  ~ScratchFile() { ::unlink(path_.c_str()); }
  // A copy would delete the same file a second time, perhaps while the other still needs it.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  std::string bytes() const {
    std::ifstream in(path_, std::ios::binary);
    std::string out{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) throw ToolError{"cannot read the workbook back from " + path_};
    return out;
  }

 private:
  std::string path_;
};

}  // namespace

void check_workbook_output(const ExportRequest& request) {
  if (!request.output && ::isatty(STDOUT_FILENO))
    throw ToolError{"--format xlsx writes a workbook, not text for a terminal: give --output FILE"};
}

std::string workbook_export(NamedDisk& hold, const ExportRequest& request) {
  // The output's own checks come when it is written; here only its folder counts.
  const OutputPlace place =
      request.output ? output_place(*request.output, {}) : OutputPlace{"", ".", "workbook", false, 0};
  // Lives until the bytes are returned, and its destructor also removes the file when a step below
  // throws.
  ScratchFile scratch(place.folder, place.name);
  if (request.report == Report::All) {
    write_workbook(workbook_figures(hold.disk()), scratch.path(), place.folder);
  } else {
    // The choice applies to single reports only; whatever is neither All nor Monthly becomes the
    // year report.
    const ReportChoice& choice = request.choice;
    write_report_workbook(request.report == Report::Monthly ? monthly_figures(hold.disk(), choice)
                                                            : year_figures(hold.disk(), choice),
                          scratch.path(), place.folder);
  }
  return scratch.bytes();
}

}  // namespace pwtool
