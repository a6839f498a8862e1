#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datadisk/batch.hpp"

namespace datadisk {

// The most the history file holds; past it the oldest changes go, whole.
inline constexpr long long history_limit = 4LL << 20;

// One file as a change found it and left it: the bytes it replaced and a
// digest of what it wrote in the same places.
struct FileChange {
  struct Range {
    long long offset = 0;
    long long length = 0;
    std::vector<std::uint8_t> before;  // the part that lay within the file's old size
    bool operator==(const Range&) const = default;
  };
  std::string file;
  long long size_before = 0;
  long long size_after = 0;
  std::vector<Range> ranges;  // in order, apart
  std::uint32_t digest_after = 0;
  bool operator==(const FileChange&) const = default;
};

// One change as the history keeps it.
struct HistoryEntry {
  std::uint64_t number = 0;
  std::int64_t time = 0;  // seconds since 1970, UTC
  std::string program;
  ChangeNote note;
  std::vector<FileChange> files;
  // Where its bytes lie in the file (not stored).
  long long start = 0;
  long long end = 0;
};

// The history file as read: the entries after the last damaged part, oldest
// first. A last entry cut short (a kill while it was written) is no damage.
struct HistoryRead {
  bool exists = false;
  std::vector<HistoryEntry> entries;
  int damaged = 0;  // damaged parts left out, with every entry before them
  long long size = 0;
};

std::vector<std::uint8_t> history_header();
// One entry as it is stored: length, CRC-32, then the entry.
std::vector<std::uint8_t> encode_history_entry(const HistoryEntry& entry);
// Linear in the size; never fails.
HistoryRead decode_history(const std::vector<std::uint8_t>& bytes);

// `bytes` after `batch`'s runs of `file`.
std::vector<std::uint8_t> after_runs(const Batch& batch, const std::string& file, std::vector<std::uint8_t> bytes);
// `file` as `before` found it and `after` `batch`'s runs of it (as after_runs
// gives): what the history keeps of it.
FileChange file_change(const Batch& batch, const std::string& file, const std::vector<std::uint8_t>& before,
                       const std::vector<std::uint8_t>& after);
// The digest `change` keeps, of `bytes` as the file now stands.
std::uint32_t digest_of(const FileChange& change, const std::vector<std::uint8_t>& bytes);
// Whether `bytes` are the file as the change found it.
bool is_before(const FileChange& change, const std::vector<std::uint8_t>& bytes);
// The runs that put the file, as the change left it, back as it found it.
void add_reverting_runs(Batch& batch, const FileChange& change);

}  // namespace datadisk
