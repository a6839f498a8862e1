#pragma once
#include <stdexcept>
#include <string>

namespace datadisk {

// Error numbers of the system's error scheme.
namespace error {
inline constexpr int overflow = 6;
inline constexpr int device_timeout = 24;
inline constexpr int device_fault = 25;
inline constexpr int out_of_paper = 27;
inline constexpr int file_not_found = 53;
inline constexpr int device_io = 57;
inline constexpr int disk_full = 61;
inline constexpr int bad_file_name = 64;
inline constexpr int device_unavailable = 68;
inline constexpr int disk_write_protect = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int disk_media = 72;
inline constexpr int permission_denied = 75;
}  // namespace error

// The one failure of a device or file operation: the error number and a
// reference code fixed for the place that failed; `detail`, when given, is a
// line for standard error once the screen is given back (what was refused).
class DiskError : public std::runtime_error {
 public:
  DiskError(int code, int reference, std::string detail = "")
      : std::runtime_error("error " + std::to_string(code) + " at " + std::to_string(reference)),
        code_(code),
        reference_(reference),
        detail_(std::move(detail)) {}
  int code() const { return code_; }
  int reference() const { return reference_; }
  const std::string& detail() const { return detail_; }

 private:
  int code_;
  int reference_;
  std::string detail_;
};

// A batch that failed: the file it was at ("" for the folder itself), and
// whether it had passed its commit point, so that its journal holds it
// whole and the next use of the disk completes it.
class BatchError : public DiskError {
 public:
  BatchError(const DiskError& e, std::string file, bool committed)
      : DiskError(e), file_(std::move(file)), committed_(committed) {}
  const std::string& file() const { return file_; }
  bool committed() const { return committed_; }

 private:
  std::string file_;
  bool committed_;
};

enum class Access { Read, Write };

// The error number for an operating-system error. ENOENT is not mapped here:
// the caller knows whether the folder or the file is missing.
int error_code_for(int os_error, Access access);

}  // namespace datadisk
