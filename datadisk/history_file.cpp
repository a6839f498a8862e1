/*
 * Turns the history of changes into bytes and back, and works out from a batch what each change
 * must remember to be undone. On the way out, file_change replays a batch's runs over a file's old
 * size to find the places touched, keeps the old bytes there with a digest of the new ones, and
 * encode_history_entry frames the result. On the way in, decode_history walks the frames and hands
 * on entries whose checksum, structure and number hold. digest_of and is_before then compare an
 * entry with a file's present bytes, and add_reverting_runs turns it into runs that restore them.
 * Nothing here opens a file; callers pass whole contents.
 */
#include "datadisk/history_file.hpp"

#include <algorithm>
#include <cstring>

#include "datadisk/file_names.hpp"

namespace datadisk {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Exactly eight characters without a terminator, so sizeof magic is also the offset of the first
// entry.
constexpr char magic[8] = {'P', 'W', 'H', 'I', 'S', 'T', '0', '1'};
constexpr long long largest_size = 1 << 24;  // far beyond any file a change names

// Lowest byte first, whatever the machine's own order: 300 in width 2 gives 0x2C, 0x01. Bits above
// the width are dropped silently, so the caller must keep the value in range.
void put(Bytes& out, std::uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_text(Bytes& out, const std::string& text, int width) {
  put(out, text.size(), width);
  out.insert(out.end(), text.begin(), text.end());
}
void put_numbers(Bytes& out, const std::vector<std::uint64_t>& numbers) {
  put(out, numbers.size(), 4);
  for (std::uint64_t n : numbers) put(out, n, 8);
}

// A cursor over bytes from pos up to end, where pos must never pass end because the subtraction is
// unsigned. A read that does not fit clears ok and leaves pos alone, and every later read then
// gives zero or nothing, so a decoder can read several fields and test ok once.
struct Reader {
  const Bytes& bytes;
  std::size_t pos;
  std::size_t end;
  bool ok = true;
  std::uint64_t get(int width) {
    if (!ok || end - pos < static_cast<std::size_t>(width)) {
      ok = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(bytes[pos++]) << (8 * i);
    return v;
  }
  Bytes take(std::uint64_t n) {
    if (!ok || end - pos < n) {
      ok = false;
      return {};
    }
    Bytes out(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos + n));
    pos += n;
    return out;
  }
  std::string text(int width) {
    Bytes b = take(get(width));
    return std::string(b.begin(), b.end());
  }
  // Each number takes eight bytes, so a count never outruns the bytes.
  std::vector<std::uint64_t> numbers() {
    std::uint64_t n = get(4);
    if (n > (end - pos) / 8) ok = false;
    std::vector<std::uint64_t> out;
    for (std::uint64_t i = 0; ok && i < n; ++i) out.push_back(get(8));
    return out;
  }
};

// How much of a range lies inside a file of the given size: offset 10, length 6 and size 12 give
// 2, while offset 20 gives 0 rather than a negative count.
long long within(long long offset, long long length, long long size) {
  return std::max(0LL, std::min(offset + length, size) - offset);
}

bool decode_entry(Reader& r, HistoryEntry& e) {
  e.number = r.get(8);
  e.time = static_cast<std::int64_t>(r.get(8));
  e.program = r.text(1);
  e.note.what = r.text(2);
  std::uint64_t kind = r.get(1);
  // Tested before the cast, so that no value outside 0 to 2 becomes a Kind.
  if (kind > 2) return false;
  e.note.kind = static_cast<ChangeNote::Kind>(kind);
  e.note.changes = r.numbers();
  e.note.reverts = r.numbers();
  std::uint64_t files = r.get(4);
  for (std::uint64_t f = 0; r.ok && f < files; ++f) {
    FileChange c;
    c.file = r.text(1);
    c.size_before = static_cast<long long>(r.get(8));
    c.size_after = static_cast<long long>(r.get(8));
    c.digest_after = static_cast<std::uint32_t>(r.get(4));
    if (!is_journal_target(c.file) || c.size_before < 0 || c.size_before > largest_size || c.size_after < 0 ||
        c.size_after > largest_size)
      return false;
    std::uint64_t ranges = r.get(4);
    long long last_end = -1;
    for (std::uint64_t i = 0; r.ok && i < ranges; ++i) {
      FileChange::Range range;
      range.offset = static_cast<long long>(r.get(8));
      range.length = static_cast<long long>(r.get(8));
      // Ranges must ascend with a gap between them, as file_change merges those that touch: after
      // one covering 4 to 8 the next may start at 9, not 8. The starting value of -1 admits an
      // offset of 0. The upper limits keep offset plus length far from overflow.
      if (range.offset <= last_end || range.offset > largest_size || range.length <= 0 ||
          range.length > largest_size)
        return false;
      last_end = range.offset + range.length;
      std::uint64_t n = r.get(4);
      // The stored count must agree with the one derived from the old size, since later
      // comparisons and restores rely on it.
      if (static_cast<long long>(n) != within(range.offset, range.length, c.size_before)) return false;
      range.before = r.take(n);
      c.ranges.push_back(std::move(range));
    }
    e.files.push_back(std::move(c));
  }
  // Bytes left over after the last file make the entry invalid too.
  return r.ok && r.pos == r.end;
}

}  // namespace

Bytes history_header() { return Bytes(magic, magic + sizeof magic); }

Bytes encode_history_entry(const HistoryEntry& e) {
  Bytes body;
  put(body, e.number, 8);
  put(body, static_cast<std::uint64_t>(e.time), 8);
  // Cut to the longest text whose length fits the one-byte prefix; the note below is cut likewise
  // for its two bytes.
  put_text(body, e.program.substr(0, 255), 1);
  put_text(body, e.note.what.substr(0, 65535), 2);
  put(body, static_cast<std::uint64_t>(e.note.kind), 1);
  put_numbers(body, e.note.changes);
  put_numbers(body, e.note.reverts);
  put(body, e.files.size(), 4);
  for (const FileChange& c : e.files) {
    put_text(body, c.file, 1);
    put(body, static_cast<std::uint64_t>(c.size_before), 8);
    put(body, static_cast<std::uint64_t>(c.size_after), 8);
    put(body, c.digest_after, 4);
    put(body, c.ranges.size(), 4);
    for (const FileChange::Range& range : c.ranges) {
      put(body, static_cast<std::uint64_t>(range.offset), 8);
      put(body, static_cast<std::uint64_t>(range.length), 8);
      put(body, range.before.size(), 4);
      body.insert(body.end(), range.before.begin(), range.before.end());
    }
  }
  Bytes out;
  // The length counts the body alone, without these eight bytes, and decode_history steps from
  // frame to frame by it.
  put(out, body.size(), 4);
  put(out, crc32(body.data(), body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

HistoryRead decode_history(const Bytes& bytes) {
  HistoryRead read;
  read.exists = true;
  read.size = static_cast<long long>(bytes.size());
  if (bytes.empty()) return read;
  if (bytes.size() < sizeof magic || std::memcmp(bytes.data(), magic, sizeof magic) != 0) {
    read.damaged = 1;
    return read;
  }
  std::size_t pos = sizeof magic;
  while (bytes.size() - pos >= 8) {
    Reader head{bytes, pos, bytes.size()};
    std::uint64_t length = head.get(4);
    std::uint32_t crc = static_cast<std::uint32_t>(head.get(4));
    if (length > bytes.size() - head.pos) break;  // cut short: its change never landed
    HistoryEntry e;
    e.start = static_cast<long long>(pos);
    e.end = static_cast<long long>(head.pos + length);
    Reader body{bytes, head.pos, head.pos + static_cast<std::size_t>(length)};
    // The checksum is tested first, so decode_entry sees only a body that matches it. Numbers must
    // rise strictly: a second entry numbered 5 counts as damage, and both are dropped.
    bool whole = crc32(bytes.data() + head.pos, static_cast<std::size_t>(length)) == crc &&
                 decode_entry(body, e) && (read.entries.empty() || e.number > read.entries.back().number);
    // Moves on even when the entry is bad, so the ones behind it are still read: with 1, 2 and 3
    // stored and 2 damaged, only 3 is returned.
    pos = static_cast<std::size_t>(e.end);
    if (!whole) {
      // Past a damaged entry the older ones can no longer be reached.
      ++read.damaged;
      read.entries.clear();
      continue;
    }
    read.entries.push_back(std::move(e));
  }
  return read;
}

// Runs apply in batch order, as a later one may overwrite or cut an earlier one. A run past the
// end grows the file with zeros: two bytes at offset 6 of a 4-byte file give 8 bytes, with 4 and 5
// zero.
Bytes after_runs(const Batch& batch, const std::string& file, Bytes bytes) {
  for (const Batch::Run& run : batch.runs()) {
    if (run.file != file) continue;
    if (run.size) {
      bytes.resize(static_cast<std::size_t>(*run.size), 0);
      continue;
    }
    std::size_t end = static_cast<std::size_t>(run.offset) + run.bytes.size();
    if (end > bytes.size()) bytes.resize(end, 0);
    std::copy(run.bytes.begin(), run.bytes.end(), bytes.begin() + run.offset);
  }
  return bytes;
}

FileChange file_change(const Batch& batch, const std::string& file, const Bytes& before, const Bytes& after) {
  FileChange c;
  c.file = file;
  c.size_before = static_cast<long long>(before.size());
  // Every place the runs change: what they write, and what a size cuts off
  // or adds.
  std::vector<std::pair<long long, long long>> places;  // start, end
  // Follows the size from run to run, because a size run touches what lies between the size at
  // that moment and the new one. From 10 bytes, a cut to 4 and then 3 bytes at offset 4 give the
  // places 4 to 10 and 4 to 7, and a final size of 7.
  long long size = c.size_before;
  for (const Batch::Run& run : batch.runs()) {
    if (run.file != file) continue;
    if (run.size) {
      if (*run.size != size) places.emplace_back(std::min(size, *run.size), std::max(size, *run.size));
      size = *run.size;
    } else if (!run.bytes.empty()) {
      long long end = run.offset + static_cast<long long>(run.bytes.size());
      places.emplace_back(run.offset, end);
      size = std::max(size, end);
    }
  }
  c.size_after = size;
  std::sort(places.begin(), places.end());
  for (auto [start, end] : places) {
    // Overlapping or touching places become one range, which needs them sorted by start. The
    // maximum keeps the longer end when one place lies inside another: 4 to 7 and 4 to 10 become
    // offset 4, length 6.
    if (!c.ranges.empty() && start <= c.ranges.back().offset + c.ranges.back().length) {
      FileChange::Range& last = c.ranges.back();
      last.length = std::max(last.length, end - last.offset);
    } else {
      c.ranges.push_back(FileChange::Range{start, end - start, {}});
    }
  }
  for (FileChange::Range& range : c.ranges) {
    auto from = before.begin() + range.offset;
    range.before.assign(from, from + within(range.offset, range.length, c.size_before));
  }
  c.digest_after = digest_of(c, after);
  return c;
}

// The size goes in first, so files of different length differ even where the ranges agree. Bytes
// outside the ranges are not covered: an edit elsewhere that keeps the size leaves the digest the
// same.
std::uint32_t digest_of(const FileChange& change, const Bytes& bytes) {
  Bytes seen;
  long long size = static_cast<long long>(bytes.size());
  put(seen, static_cast<std::uint64_t>(size), 8);
  for (const FileChange::Range& range : change.ranges) {
    long long n = within(range.offset, range.length, size);
    if (n > 0) seen.insert(seen.end(), bytes.begin() + range.offset, bytes.begin() + range.offset + n);
  }
  return crc32(seen.data(), seen.size());
}

bool is_before(const FileChange& change, const Bytes& bytes) {
  if (static_cast<long long>(bytes.size()) != change.size_before) return false;
  return std::ranges::all_of(change.ranges, [&](const FileChange::Range& range) {
    return std::equal(range.before.begin(), range.before.end(), bytes.begin() + range.offset);
  });
}

// The size comes first, cutting off what the change added or making room for what it cut. A range
// wholly past the old size holds no old bytes, so the size alone undoes it.
void add_reverting_runs(Batch& batch, const FileChange& change) {
  batch.set_size(change.file, change.size_before);
  for (const FileChange::Range& range : change.ranges)
    if (!range.before.empty()) batch.add_run(Batch::Run{change.file, range.offset, range.before, std::nullopt});
}

}  // namespace datadisk
