#pragma once
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datadisk/batch_sequence.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/file_ops.hpp"
#include "pwtool/disk/named_disk.hpp"

namespace pwtool {

inline constexpr int steady_read_attempts = 50;

// One reader's looks at a disk that another program may be saving: the batch
// sequence, which every save advances, and the files as they stand, which a
// save also changes on file systems that keep fine times.
class SteadyRead {
 public:
  explicit SteadyRead(NamedDisk& hold) : hold_(hold) {}
  // Waits out a save in progress, up to a second (error 68 naming the holder
  // after that), then takes the look a read is compared to.
  void start();
  // Reads the files that the last try read, all at once, so that a try takes
  // no longer than that and fits between the saves of a busy writer.
  void read_ahead();
  // After a read of `names` (each found or missing): whether none of them
  // moved meanwhile. The tries are counted: error 68 once the disk moved at
  // each of them.
  bool settled(const std::map<std::string, bool>& names);

 private:
  struct Look {
    datadisk::SequenceReading sequence;
    std::map<std::string, datadisk::FileStatus> files;
  };
  Look look();
  bool someone_holds();
  void count_a_try();
  NamedDisk& hold_;
  Look before_;
  std::optional<Look> after_ahead_;
  std::map<std::string, bool> ahead_;
  int tries_ = 0;
  int saves_waited_ = 0;
};

// Runs `read` without the disk's lock, so that it works while another program
// holds the disk, and returns what it gave from files that did not move
// while it read: every save is a batch, so that is the whole old or the
// whole new disk. Each file is read once per try.
template <typename Read>
auto read_steadily(NamedDisk& hold, Read read) -> decltype(read()) {
  SteadyRead steady(hold);
  for (;;) {
    steady.start();
    std::optional<decltype(read())> result;
    std::exception_ptr failure;
    std::map<std::string, bool> names;
    {
      datadisk::ReadScope once(hold.disk());
      try {
        steady.read_ahead();
        result.emplace(read());
      } catch (...) {
        failure = std::current_exception();
      }
      names = hold.disk().names_read();
    }
    if (!steady.settled(names)) continue;
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
  }
}

}  // namespace pwtool
