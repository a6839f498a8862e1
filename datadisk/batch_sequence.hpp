#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"

namespace datadisk {

// The number of the batches beside a disk's files, which readers compare
// before and after their reads instead of change times (some file systems
// keep those to the second). Every batch takes the next odd number before its
// first change and the even one after it, and notes the number against each
// file it writes; a file is in progress while the disk's number is odd and
// equal to the file's.
struct BatchSequence {
  std::uint64_t number = 0;
  std::map<std::string, std::uint64_t> last_batch;  // file, the batch that last wrote it
  bool in_progress() const { return number % 2 == 1; }
  bool in_progress(const std::string& file) const;
  std::uint64_t last_of(const std::string& file) const;
  bool operator==(const BatchSequence&) const = default;
};

std::vector<std::uint8_t> encode_sequence(const BatchSequence& sequence);
// Empty when the bytes are torn or damaged.
std::optional<BatchSequence> decode_sequence(const std::vector<std::uint8_t>& bytes);

// The sequence file as a reader finds it.
struct SequenceReading {
  bool exists = false;
  std::vector<std::uint8_t> bytes;
  std::optional<BatchSequence> sequence;  // empty for a damaged file
  // The whole disk is at rest: no batch in progress, or none can be told.
  bool in_progress() const { return !sequence || sequence->in_progress(); }
  bool in_progress(const std::string& file) const { return !sequence || sequence->in_progress(file); }
  // Whether any batch ran between the two readings.
  bool moved(const SequenceReading& later) const {
    return exists != later.exists || bytes != later.bytes;
  }
  // Whether `file` was written by a batch between the two readings.
  bool moved_for(const SequenceReading& later, const std::string& file) const;
};

// Reads the sequence file of the open folder, links not followed: 0 or -errno.
int read_sequence(FileOps& ops, int folder_fd, SequenceReading& reading);

// Under the disk's lock: before a batch's first change, the next odd number
// against `files` (`created` tells that the file is new); after its last,
// the even one. 0 or -errno.
int mark_batch_started(FileOps& ops, int folder_fd, const std::vector<std::string>& files, bool& created);
int mark_batch_finished(FileOps& ops, int folder_fd);

}  // namespace datadisk
