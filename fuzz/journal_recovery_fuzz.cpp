// A journal of any bytes on a fresh disk, recovered with a crash at some
// call and then again without: a journal that decodes lands whole, any
// other is dropped, and the disk never ends up in between.
#include <cstring>

#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "support/fuzz_drives.hpp"

namespace {

using datadisk::Bytes;

// Byte 0: bit 0 set takes the rest as the whole journal file; clear, the
// rest is the body and gets a correct header, so the decoder's body is
// reached. Byte 1: the call to crash at (0: none).
Bytes journal_of(const std::uint8_t* data, std::size_t size) {
  if (data[0] & 1) return Bytes(data + 2, data + size);
  Bytes body(data + 2, data + size);
  Bytes out = {'P', 'W', 'J', 'R', 'N', 'L', '0', '1'};
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put32(static_cast<std::uint32_t>(16 + body.size()));
  put32(datadisk::crc32(body.data(), body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::map<std::string, Bytes> replayed(std::map<std::string, Bytes> files, const datadisk::Batch& batch) {
  for (const datadisk::Batch::Run& run : batch.runs()) {
    Bytes& f = files[run.file];
    if (run.size) {
      f.resize(static_cast<std::size_t>(*run.size));
    } else if (!run.bytes.empty()) {  // writing nothing never lengthens a file
      std::size_t end = static_cast<std::size_t>(run.offset) + run.bytes.size();
      if (f.size() < end) f.resize(end);
      std::copy(run.bytes.begin(), run.bytes.end(), f.begin() + run.offset);
    }
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Bytes journal = journal_of(data, size);
  std::optional<datadisk::Batch> batch = datadisk::decode_journal(journal);
  if (batch) {
    std::optional<datadisk::Batch> again = datadisk::decode_journal(datadisk::encode_journal(*batch));
    fuzzing::require(again && again->runs() == batch->runs(), "a decoded journal does not encode to itself");
  }
  const auto& fresh = fuzzing::fresh_data_disk();
  std::map<std::string, Bytes> expected = batch ? replayed(fresh, *batch) : fresh;

  fuzzing::MemoryDrives drives;
  drives.put("B/" + datadisk::file::journal, journal);
  fuzzing::CrashAtCall crashing(drives.ops(), data[1]);
  std::string folder = drives.path("B");
  try {
    datadisk::DataDisk(crashing, folder).recover(0);
  } catch (const datadisk::SimulatedCrash&) {
    drives.ops().crash();
  }
  datadisk::DataDisk(drives.ops(), folder).recover(0);

  fuzzing::require(drives.contents("B/" + datadisk::file::journal) == nullptr, "the journal is left behind");
  for (const auto& [name, bytes] : expected) {
    const Bytes* now = drives.contents("B/" + name);
    fuzzing::require(now && *now == bytes, name + (batch ? " is not the replayed batch" : " changed"));
  }
  return 0;
}
