#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datadisk {

// What a change is, as the disk's history tells it; never part of the
// journal. `changes` and `reverts` name earlier changes for an undo or redo.
struct ChangeNote {
  enum class Kind : std::uint8_t { Change, Undo, Redo };
  std::string what;
  Kind kind = Kind::Change;
  std::vector<std::uint64_t> changes;  // the changes it undoes or redoes
  std::vector<std::uint64_t> reverts;  // the history entries whose writes it reverts
  bool operator==(const ChangeNote&) const = default;
};

// Record writes to the files of one data disk that must land together.
class Batch {
 public:
  struct Run {
    std::string file;
    long long offset = 0;
    std::vector<std::uint8_t> bytes;
    std::optional<long long> size;  // the file's exact size afterwards
    bool operator==(const Run&) const = default;
  };

  // Writes record `record` (from 1); consecutive records of a file join one run.
  void write(const std::string& file, int record_length, int record, const std::vector<std::uint8_t>& bytes);
  // The file ends up exactly `size` bytes long.
  void set_size(const std::string& file, long long size);
  // A run as it stands (a decoded journal's).
  void add_run(Run run) { runs_.push_back(std::move(run)); }
  const std::vector<Run>& runs() const { return runs_; }
  // The files its runs write, each once, in the order they first come.
  std::vector<std::string> files() const;
  bool empty() const { return runs_.empty(); }
  void describe(ChangeNote note) { note_ = std::move(note); }
  void describe(std::string what) { note_ = ChangeNote{std::move(what), ChangeNote::Kind::Change, {}, {}}; }
  const ChangeNote& note() const { return note_; }

 private:
  std::vector<Run> runs_;
  ChangeNote note_;
};

// The journal of a batch: magic, length, CRC-32, then the runs.
std::vector<std::uint8_t> encode_journal(const Batch& batch);
// Empty when the bytes are not a whole, undamaged journal of a drive's files.
std::optional<Batch> decode_journal(const std::vector<std::uint8_t>& bytes);

std::uint32_t crc32(const std::uint8_t* data, std::size_t n);

}  // namespace datadisk
