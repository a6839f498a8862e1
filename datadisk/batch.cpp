/*
 * Gathers record writes to several files into ordered runs and turns them into a journal of bytes
 * and back. write and set_size append to runs_ in call order, and encode_journal keeps that order.
 * decode_journal compares the header's length and CRC first and then checks bounds as it reads, so
 * its caller gets either the whole batch or nothing.
 */
#include "datadisk/batch.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "datadisk/file_names.hpp"

namespace datadisk {

namespace {

constexpr char magic[8] = {'P', 'W', 'J', 'R', 'N', 'L', '0', '1'};
constexpr std::size_t header_size = 16;
constexpr long long largest_offset = 1 << 24;  // far beyond any data file

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Little-endian reads that never pass the end. A short read clears ok, which nothing sets again,
// so a caller may read several fields and test ok once.
struct Reader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t pos;
  bool ok = true;
  std::uint64_t get(int width) {
    if (pos + width > bytes.size()) {
      ok = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(bytes[pos++]) << (8 * i);
    return v;
  }
};

}  // namespace

void Batch::write(const std::string& file, int record_length, int record,
                  const std::vector<std::uint8_t>& bytes) {
  // Records count from 1: record 3 of 154 bytes starts at 2 * 154 = 308.
  long long offset = static_cast<long long>(record - 1) * record_length;
  if (!runs_.empty()) {
    // Only the latest run can grow, and only if it sets no size, so writes keep their order.
    // Records 1 and 2 of 154 bytes become one run of 308 bytes at offset 0.
    Run& last = runs_.back();
    if (last.file == file && !last.size &&
        last.offset + static_cast<long long>(last.bytes.size()) == offset) {
      last.bytes.insert(last.bytes.end(), bytes.begin(), bytes.end());
      return;
    }
  }
  runs_.push_back(Run{file, offset, bytes, std::nullopt});
}

void Batch::set_size(const std::string& file, long long size) { runs_.push_back(Run{file, 0, {}, size}); }

std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
  // A byte at a time: the history is read whole at every save.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t b = 0; b < 256; ++b) {
      std::uint32_t crc = b;
      // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
      // is applied without a branch.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
      t[b] = crc;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) crc = (crc >> 8) ^ table[(crc ^ data[i]) & 0xFFu];
  return ~crc;
}

std::vector<std::uint8_t> encode_journal(const Batch& batch) {
  std::vector<std::uint8_t> body;
  put32(body, static_cast<std::uint32_t>(batch.runs().size()));
  for (const Batch::Run& run : batch.runs()) {
    body.push_back(static_cast<std::uint8_t>(run.file.size()));
    body.insert(body.end(), run.file.begin(), run.file.end());
    // The flag tells a size of 0 from no size at all, since both write 0 into the next field.
    body.push_back(run.size ? 1 : 0);
    put64(body, static_cast<std::uint64_t>(run.size.value_or(0)));
    put64(body, static_cast<std::uint64_t>(run.offset));
    put32(body, static_cast<std::uint32_t>(run.bytes.size()));
    body.insert(body.end(), run.bytes.begin(), run.bytes.end());
  }
  std::vector<std::uint8_t> out(magic, magic + sizeof magic);
  // The length counts the 16 header bytes too; the CRC covers the body alone.
  put32(out, static_cast<std::uint32_t>(header_size + body.size()));
  put32(out, crc32(body.data(), body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::optional<Batch> decode_journal(const std::vector<std::uint8_t>& bytes) {
  // The shortest journal is the header and a count of zero, 20 bytes.
  if (bytes.size() < header_size + 4 || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
    return std::nullopt;
  Reader head{bytes, sizeof magic};
  std::uint64_t length = head.get(4);
  std::uint32_t crc = static_cast<std::uint32_t>(head.get(4));
  if (length != bytes.size() || crc32(bytes.data() + header_size, bytes.size() - header_size) != crc)
    return std::nullopt;
  Reader r{bytes, header_size};
  std::uint64_t count = r.get(4);
  Batch batch;
  for (std::uint64_t i = 0; i < count && r.ok; ++i) {
    Batch::Run run;
    std::size_t name_length = static_cast<std::size_t>(r.get(1));
    if (!r.ok || r.pos + name_length > bytes.size()) return std::nullopt;
    run.file.assign(bytes.begin() + static_cast<long>(r.pos),
                    bytes.begin() + static_cast<long>(r.pos + name_length));
    r.pos += name_length;
    bool has_size = r.get(1) != 0;
    long long size = static_cast<long long>(r.get(8));
    run.offset = static_cast<long long>(r.get(8));
    std::size_t n = static_cast<std::size_t>(r.get(4));
    // These bounds come before the copy below. A stored size or offset with its top bit set turns
    // negative in the cast and is refused here.
    if (!r.ok || !is_journal_target(run.file) || size < 0 || size > largest_offset || run.offset < 0 ||
        run.offset > largest_offset || n > static_cast<std::size_t>(largest_offset) ||
        r.pos + n > bytes.size())
      return std::nullopt;
    if (has_size) run.size = size;
    run.bytes.assign(bytes.begin() + static_cast<long>(r.pos), bytes.begin() + static_cast<long>(r.pos + n));
    r.pos += n;
    batch.add_run(std::move(run));
  }
  // Bytes left over after the last run are refused as well.
  if (!r.ok || r.pos != bytes.size()) return std::nullopt;
  return batch;
}

std::vector<std::string> Batch::files() const {
  std::vector<std::string> files;
  for (const Run& run : runs_)
    if (std::find(files.begin(), files.end(), run.file) == files.end()) files.push_back(run.file);
  return files;
}

}  // namespace datadisk
