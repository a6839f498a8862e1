#pragma once
#include <exception>
#include <optional>
#include <vector>

#include "datadisk/data_disk.hpp"
#include "datadisk/file_ops.hpp"
#include "pwtool/disk/named_disk.hpp"

namespace pwtool {

// How the files of a disk stand: the journal first, then the data and
// checkbook files. A save changes at least one of them.
using DiskPicture = std::vector<datadisk::FileStatus>;
DiskPicture picture_of(NamedDisk& hold);

// Waits out a save that another program is making (a journal while it holds
// the disk), up to a second: true when there was one to wait for. A save
// that does not finish within the second is error 68 naming the holder.
bool wait_out_save(NamedDisk& hold, const DiskPicture& now);

// Error 68 for a disk that kept changing while it was read.
[[noreturn]] void refuse_moving_disk(NamedDisk& hold);

inline constexpr int steady_read_attempts = 5;

// Runs `read` without the disk's lock, so that it works while another program
// holds the disk, and returns what it gave from a disk that did not move
// while it read: every save is a batch, so that is the whole old or the
// whole new disk. Read again when anything moved, a few times. Each file is
// read once per attempt.
template <typename Read>
auto read_steadily(NamedDisk& hold, Read read) -> decltype(read()) {
  for (int attempt = 1; attempt <= steady_read_attempts; ++attempt) {
    DiskPicture before = picture_of(hold);
    if (wait_out_save(hold, before)) continue;
    std::optional<decltype(read())> result;
    std::exception_ptr failure;
    {
      datadisk::ReadScope once(hold.disk());
      try {
        result.emplace(read());
      } catch (...) {
        failure = std::current_exception();
      }
    }
    if (picture_of(hold) != before) continue;
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
  }
  refuse_moving_disk(hold);
}

}  // namespace pwtool
