/*
 * Keeps a file with a running number and, for each data file, the number of the last batch that
 * wrote it, so that readers without the lock can tell when files change. A writer has to call
 * mark_batch_started before it touches the files and mark_batch_finished afterwards; both move the
 * number on. A reader takes two readings with read_sequence and compares them with moved_for.
 */
#include "datadisk/batch_sequence.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "datadisk/batch.hpp"
#include "datadisk/file_names.hpp"

namespace datadisk {

namespace {

constexpr char magic[8] = {'P', 'W', 'S', 'E', 'Q', '0', '0', '1'};

void put(std::vector<std::uint8_t>& out, std::uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Checks no bounds: the caller makes sure that `width` bytes are left from `pos`.
std::uint64_t get(const std::vector<std::uint8_t>& in, std::size_t& pos, int width) {
  std::uint64_t v = 0;
  for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(in[pos++]) << (8 * i);
  return v;
}

// The sequence as a writer under the lock finds it: a missing or damaged
// file starts again from nothing, which every reader sees as a move.
int read_for_writing(FileOps& ops, int fd, BatchSequence& sequence, bool& damaged) {
  long long size = ops.size(fd);
  if (size < 0) return static_cast<int>(size);
  // At most 65536 bytes are read; a longer file loses its end, and with it the CRC, and so counts
  // as damaged.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(size, 1LL << 16)));
  long long n = pread_all(ops, fd, bytes.data(), bytes.size(), 0);
  if (n < 0) return static_cast<int>(n);
  bytes.resize(static_cast<std::size_t>(n));
  std::optional<BatchSequence> found = decode_sequence(bytes);
  damaged = !found;
  sequence = found.value_or(BatchSequence{});
  return 0;
}

// `change` says whether there is anything to write; `created` is set when
// the file is new.
template <typename Change>
int rewrite(FileOps& ops, int folder_fd, bool* created, Change change) {
  // Readers only compare it, and a kill leaves at worst a mark that the next
  // use puts right: no fsync.
  int fd = ops.open(folder_fd, file::batch_sequence, O_RDWR | O_NOFOLLOW);
  if (fd == -ENOENT && created == nullptr) return 0;
  if (fd == -ENOENT) {
    // O_EXCL makes this fail if the name has appeared since the first open. The new file is empty,
    // so read_for_writing reports it as damaged and it gets written.
    fd = ops.open(folder_fd, file::batch_sequence, O_RDWR | O_NOFOLLOW | O_CREAT | O_EXCL);
    *created = fd >= 0;
  }
  if (fd < 0) return fd;
  BatchSequence sequence;
  bool damaged = false;
  int r = read_for_writing(ops, fd, sequence, damaged);
  long long old_size = r == 0 ? ops.size(fd) : 0;
  // A damaged file is written afresh, so that readers can trust it again.
  if (r == 0 && (change(sequence) || damaged)) {
    // `change` has run even if the file was damaged, so these bytes hold its effect as well.
    std::vector<std::uint8_t> bytes = encode_sequence(sequence);
    // New bytes first, then the old tail is cut. Between the two a reader takes the tail's last
    // four bytes for the CRC and finds no valid sequence.
    r = pwrite_all(ops, fd, bytes.data(), bytes.size(), 0);
    if (r == 0 && old_size > static_cast<long long>(bytes.size()))
      r = ops.ftruncate(fd, static_cast<long long>(bytes.size()));
  }
  int closed = ops.close(fd);
  return r != 0 ? r : closed < 0 ? closed : 0;
}

}  // namespace

// During a batch only files stamped with the current number count as changing; while batch 7 runs,
// a file stamped 3 is at rest.
bool BatchSequence::in_progress(const std::string& file) const {
  return in_progress() && last_of(file) == number;
}

std::uint64_t BatchSequence::last_of(const std::string& file) const {
  auto it = last_batch.find(file);
  return it == last_batch.end() ? 0 : it->second;
}

std::vector<std::uint8_t> encode_sequence(const BatchSequence& sequence) {
  std::vector<std::uint8_t> out(magic, magic + sizeof magic);
  put(out, sequence.number, 8);
  put(out, sequence.last_batch.size(), 4);
  for (const auto& [name, batch] : sequence.last_batch) {
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    put(out, batch, 8);
  }
  put(out, crc32(out.data(), out.size()), 4);
  return out;
}

std::optional<BatchSequence> decode_sequence(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < sizeof magic + 16 || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
    return std::nullopt;
  std::size_t end = bytes.size() - 4;
  std::size_t crc_at = end;
  if (get(bytes, crc_at, 4) != crc32(bytes.data(), end)) return std::nullopt;
  std::size_t pos = sizeof magic;
  BatchSequence sequence;
  sequence.number = get(bytes, pos, 8);
  std::uint64_t count = get(bytes, pos, 4);
  for (std::uint64_t i = 0; i < count; ++i) {
    if (pos + 1 > end) return std::nullopt;
    std::size_t length = bytes[pos++];
    if (pos + length + 8 > end) return std::nullopt;
    std::string name(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos + length));
    pos += length;
    sequence.last_batch[name] = get(bytes, pos, 8);
  }
  if (pos != end) return std::nullopt;
  return sequence;
}

bool SequenceReading::moved_for(const SequenceReading& later, const std::string& file) const {
  if (exists != later.exists) return true;
  // Without two decoded sequences there are no numbers per file, so any change of the bytes counts
  // as a move.
  if (!sequence || !later.sequence) return bytes != later.bytes;
  // The second test catches the end of a batch, which moves the number but leaves the file's stamp
  // as it was.
  return sequence->last_of(file) != later.sequence->last_of(file) ||
         sequence->in_progress(file) != later.sequence->in_progress(file);
}

int read_sequence(FileOps& ops, int folder_fd, SequenceReading& reading) {
  reading = SequenceReading{};
  int fd = ops.open(folder_fd, file::batch_sequence, O_RDONLY | O_NOFOLLOW);
  if (fd == -ENOENT) {
    reading.sequence = BatchSequence{};
    return 0;
  }
  if (fd < 0) return fd;
  reading.exists = true;
  long long size = ops.size(fd);
  int r = size < 0 ? static_cast<int>(size) : 0;
  if (r == 0) {
    reading.bytes.resize(static_cast<std::size_t>(std::min(size, 1LL << 16)));
    long long n = pread_all(ops, fd, reading.bytes.data(), reading.bytes.size(), 0);
    if (n < 0) r = static_cast<int>(n);
    else reading.bytes.resize(static_cast<std::size_t>(n));
  }
  ops.close(fd);  // a failed close loses nothing that was read
  // A damaged file is no error: the result is 0 with `exists` set, no sequence, and the bytes kept
  // for moved_for.
  if (r == 0) reading.sequence = decode_sequence(reading.bytes);
  return r;
}

int mark_batch_started(FileOps& ops, int folder_fd, const std::vector<std::string>& files, bool& created) {
  created = false;
  return rewrite(ops, folder_fd, &created, [&](BatchSequence& s) {
    // One step leads from rest into progress. After a batch that never finished, two steps keep
    // the mark and still give a new number: 5 becomes 7.
    s.number += s.in_progress() ? 2 : 1;
    for (const std::string& f : files) s.last_batch[f] = s.number;
    return true;
  });
}

int mark_batch_finished(FileOps& ops, int folder_fd) {
  // The null pointer means that a missing file is not created and counts as success. An undamaged
  // sequence at rest is not rewritten, so a second call changes nothing.
  return rewrite(ops, folder_fd, nullptr, [](BatchSequence& s) {
    if (!s.in_progress()) return false;
    ++s.number;
    return true;
  });
}

}  // namespace datadisk
