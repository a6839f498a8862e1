#include "pwtool/export/xlsx_export.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "pwtool/disk/disk_guards.hpp"
#include "pwtool/disk/steady_read.hpp"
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
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd >= 0) {
        ::close(fd);
        return;
      }
      if (errno != EEXIST || attempt >= 100)
        throw ToolError{"--output: cannot create a file in " + folder + ": " + std::strerror(errno)};
    }
  }
  ~ScratchFile() { ::unlink(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  std::string bytes() const {
    std::ifstream in(path_, std::ios::binary);
    std::string out{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) throw ToolError{"--output: cannot read back " + path_};
    return out;
  }

 private:
  std::string path_;
};

}  // namespace

void export_workbook(ToolContext& ctx, DiskHold& hold, const std::string& report, const ReportChoice& choice,
                     const std::string* output) {
  if (!output && ::isatty(STDOUT_FILENO))
    throw ToolError{"--format xlsx writes a workbook, not text for a terminal: give --output FILE"};
  const std::vector<std::string> drives = drive_folders(ctx, hold);
  // Standard output has no folder of its own: the scratch file goes in the current one.
  const OutputPlace place =
      output ? output_place(*output, drives) : OutputPlace{"", ".", "workbook", false, 0};
  std::string bytes;
  {
    ScratchFile scratch(place.folder, place.name);
    if (report == "all") {
      const WorkbookFigures figures = read_steadily(hold, [&] {
        require_sound_disk(hold);
        return workbook_figures(hold.disk());
      });
      write_workbook(figures, scratch.path(), place.folder);
    } else {
      const ReportFigures figures = read_steadily(hold, [&] {
        require_sound_disk(hold);
        return report == "monthly" ? monthly_figures(hold.disk(), choice) : year_figures(hold.disk(), choice);
      });
      write_report_workbook(figures, scratch.path(), place.folder);
    }
    bytes = scratch.bytes();
  }
  if (output)
    write_whole_file(*output, bytes, drives);
  else
    ctx.out << bytes;
}

}  // namespace pwtool
