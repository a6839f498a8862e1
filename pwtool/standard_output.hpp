#pragma once
#include <streambuf>
#include <vector>

namespace pwtool {

// The tool's standard output: what a command prints, written to a
// descriptor, keeping the first failure so that the command can end with
// it instead of reporting success over an empty file.
class StandardOutput : public std::streambuf {
 public:
  explicit StandardOutput(int fd) : fd_(fd), buffer_(1 << 16) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  // Writes what is left: 0 when all of it arrived, else the first errno.
  int finish();

 protected:
  int_type overflow(int_type c) override;
  int sync() override { return drain() ? 0 : -1; }

 private:
  bool drain();
  int fd_;
  std::vector<char> buffer_;
  int error_ = 0;
};

// The status for the end of a run whose output failed with `error` (an
// errno): a closed pipe ends as other tools do, by the signal; anything else
// is one line on standard error and status 2.
int output_failed(int error);

}  // namespace pwtool
