// A history file of any bytes: it reads as whole entries or none, each entry
// read is stored again as the same bytes, and reverting one on a file of the
// size it wrote stays within that file.
#include "datadisk/batch.hpp"
#include "datadisk/history_file.hpp"
#include "support/fuzz_drives.hpp"

namespace {

using datadisk::Bytes;

// Byte 0: bit 0 set takes the rest as the whole file; clear, the rest is one
// entry under a correct header and CRC, so the entry's decoder is reached.
Bytes history_of(const std::uint8_t* data, std::size_t size) {
  if (data[0] & 1) return Bytes(data + 1, data + size);
  Bytes body(data + 1, data + size);
  Bytes out = datadisk::history_header();
  for (std::uint32_t v : {static_cast<std::uint32_t>(body.size()), datadisk::crc32(body.data(), body.size())})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  Bytes bytes = history_of(data, size);
  datadisk::HistoryRead read = datadisk::decode_history(bytes);
  for (const datadisk::HistoryEntry& e : read.entries) {
    Bytes stored(bytes.begin() + e.start, bytes.begin() + e.end);
    fuzzing::require(datadisk::encode_history_entry(e) == stored, "an entry is not stored as it was read");
    for (const datadisk::FileChange& change : e.files) {
      datadisk::Batch revert;
      datadisk::add_reverting_runs(revert, change);
      Bytes back = datadisk::after_runs(revert, change.file, Bytes(static_cast<std::size_t>(change.size_after)));
      fuzzing::require(static_cast<long long>(back.size()) == change.size_before, "a revert missed the old size");
    }
  }
  return 0;
}
