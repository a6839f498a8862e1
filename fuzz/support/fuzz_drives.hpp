#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"

namespace fuzzing {

// Drives A (a program disk) and B (a fresh data disk for 1987) in memory,
// below a real empty folder so the utility finds its drives laid out.
class MemoryDrives {
 public:
  MemoryDrives();
  datadisk::MemoryFileOps& ops() { return ops_; }
  // `drive_file` is "B/pwdata3" and the like.
  std::string path(const std::string& drive_file) const;
  const datadisk::Bytes* contents(const std::string& drive_file) const { return ops_.contents(path(drive_file)); }
  void put(const std::string& drive_file, datadisk::Bytes bytes) { ops_.put(path(drive_file), std::move(bytes)); }
  std::vector<std::string> main_args() const { return {"A", "B", "--drives", root_}; }
  std::vector<std::string> setup_args() const { return {"--drives", root_}; }

 private:
  datadisk::MemoryFileOps ops_;
  std::string root_;
};

// A fresh data disk's files by name ("year", "pwdata1", ...).
const std::map<std::string, datadisk::Bytes>& fresh_data_disk();

// Fuzz input for a whole run: a few patches of the drives' files, then keys.
//   byte 0: the number of patches (mod 4)
//   each patch: file (mod the list; bit 7 set replaces the file, else the
//   bytes overwrite it at the offset), offset (3 bytes, little-endian),
//   length (1 byte), the bytes
//   the rest: one key per byte (see key_of_byte)
struct RunInput {
  struct Patch {
    std::size_t file = 0;
    bool replace = false;
    std::size_t offset = 0;
    datadisk::Bytes bytes;
  };
  std::vector<Patch> patches;
  std::vector<platform::RawKey> keys;
};
RunInput split_run_input(const std::uint8_t* data, std::size_t size, std::size_t file_count);

// Applies the patches to `files` (drive-relative names); returns the names touched.
std::set<std::string> apply_patches(MemoryDrives& drives, const RunInput& input,
                                    const std::vector<std::string>& files);

// Printable ASCII, Enter (13), Esc (27) and Backspace (8) stand for
// themselves; 0x80 to 0x8B are F1 to F12; 0x90 to 0x99 the cursor and
// editing keys; anything else is that raw character code.
platform::RawKey key_of_byte(std::uint8_t byte);
void type_keys(platform::ScriptedConsole& console, const std::vector<platform::RawKey>& keys);

// The main program, started on the drives, comes to its menu: the data disk
// is sound enough to use.
bool main_menu_reached(MemoryDrives& drives);

// Stops the run with a message when `holds` is false.
void require(bool holds, const std::string& problem);

}  // namespace fuzzing

namespace fuzzing {

// Crashes at call `n` (datadisk::SimulatedCrash, as a kill would). A close
// runs in destructors and must not throw: a kill there lands on the next call.
class CrashAtCall : public datadisk::FaultyFileOps {
 public:
  CrashAtCall(datadisk::FileOps& inner, int n) : FaultyFileOps(inner), inner_(inner) { crash_at(n); }
  int close(int fd) override {
    try {
      return FaultyFileOps::close(fd);
    } catch (const datadisk::SimulatedCrash&) {
      crash_at(calls() + 1);
      return inner_.close(fd);
    }
  }

 private:
  datadisk::FileOps& inner_;
};

}  // namespace fuzzing
