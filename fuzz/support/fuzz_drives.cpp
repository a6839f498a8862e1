/*
 * Gives fuzz targets two drives held in memory, A with the screen texts and B with a freshly
 * initialised data disk, and turns fuzz bytes into changes to those drives and key presses. The
 * input is split into patches and keys; the patches go onto the drives and the keys into the
 * console's script before the program runs. The starting contents and the real root folder are
 * made once per process and shared by its runs, while each MemoryDrives is filled anew.
 */
#include "support/fuzz_drives.hpp"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "datadisk/data_disk.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/initial_contents.hpp"
#include "pwmain/program.hpp"

namespace fuzzing {

namespace {

// One real empty folder per process, removed at its end.
class RealRoot {
 public:
  RealRoot() {
    char pattern[] = "/tmp/pwfuzz.XXXXXX";
    // mkdtemp writes the folder's name over the X's, so the pattern is a writable array and is
    // copied afterwards.
    if (mkdtemp(pattern) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
  }
  ~RealRoot() {
    // With an error code remove_all reports a failure there instead of throwing, which a
    // destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& real_root() {
  static RealRoot root;
  return root.path();
}

const datadisk::Bytes& screen_texts() {
  static const datadisk::Bytes bytes = [] {
    std::ifstream in(PW_SOURCE_SDATA, std::ios::binary);
    datadisk::Bytes b{std::istreambuf_iterator<char>(in), {}};
    // A failed open leaves the bytes empty as well, so one check covers both a missing and an
    // empty file.
    require(!b.empty(), "cannot read " PW_SOURCE_SDATA);
    return b;
  }();
  return bytes;
}

// Past the end every byte reads as 0, so a patch header cut short still gets all its fields.
std::uint8_t take(const std::uint8_t*& p, const std::uint8_t* end) { return p < end ? *p++ : 0; }

}  // namespace

MemoryDrives::MemoryDrives() : root_(real_root()) {
  ops_.add_folder(root_ + "/A");
  ops_.add_folder(root_ + "/B");
  put("A/" + datadisk::file::screen_texts, screen_texts());
  for (const auto& [name, bytes] : fresh_data_disk()) put("B/" + name, bytes);
}

std::string MemoryDrives::path(const std::string& drive_file) const { return root_ + "/" + drive_file; }

const std::map<std::string, datadisk::Bytes>& fresh_data_disk() {
  static const std::map<std::string, datadisk::Bytes> files = [] {
    datadisk::MemoryFileOps scratch;
    scratch.add_folder("/B");
    datadisk::DataDisk(scratch, "/B").commit(datadisk::initialisation_batch("1987", 0), 0);
    // Stored names start with "/B/"; substr(3) cuts that off, so "/B/year" becomes "year".
    std::map<std::string, datadisk::Bytes> out;
    // The batch sequence is the writers' note to readers, not a data file:
    // a disk prepared elsewhere may lack it, and every batch rewrites it.
    for (const std::string& name : scratch.names())
      if (name.substr(3) != datadisk::file::batch_sequence) out[name.substr(3)] = *scratch.contents(name);
    return out;
  }();
  return files;
}

// With several files, the bytes 01 02 10 00 00 01 41 0D give one patch, which puts 41 at offset 16
// of file 2 (counted from 0), and one key, 0D. The first byte modulo 4 allows up to 3 patches;
// what they leave over becomes keys. `file_count` must not be 0.
RunInput split_run_input(const std::uint8_t* data, std::size_t size, std::size_t file_count) {
  RunInput in;
  const std::uint8_t* p = data;
  const std::uint8_t* end = data + size;
  int count = take(p, end) % 4;
  for (int k = 0; k < count && p < end; ++k) {
    RunInput::Patch patch;
    std::uint8_t which = take(p, end);
    // The low seven bits pick the file and the top bit asks for a replacement: 0x89 with 7 files
    // replaces file 2.
    patch.file = (which & 0x7F) % file_count;
    patch.replace = (which & 0x80) != 0;
    patch.offset = take(p, end);
    patch.offset |= static_cast<std::size_t>(take(p, end)) << 8;
    patch.offset |= static_cast<std::size_t>(take(p, end)) << 16;
    std::size_t length = take(p, end);
    while (length-- > 0 && p < end) patch.bytes.push_back(*p++);
    in.patches.push_back(std::move(patch));
  }
  while (p < end) in.keys.push_back(key_of_byte(*p++));
  return in;
}

// Patches apply in order, each to what the one before left. A name counts as touched even if its
// bytes come out the same.
std::set<std::string> apply_patches(MemoryDrives& drives, const RunInput& input,
                                    const std::vector<std::string>& files) {
  std::set<std::string> touched;
  for (const RunInput::Patch& patch : input.patches) {
    const std::string& name = files[patch.file];
    touched.insert(name);
    const datadisk::Bytes* now = drives.contents(name);
    datadisk::Bytes bytes = now && !patch.replace ? *now : datadisk::Bytes{};
    if (!patch.replace) {
      // Modulo size + 1 keeps the patch within the file or right at its end, so it leaves no gap:
      // in a 10-byte file offset 25 becomes 3, and offset 10 appends.
      std::size_t at = patch.offset % (bytes.size() + 1);
      if (bytes.size() < at + patch.bytes.size()) bytes.resize(at + patch.bytes.size());
      std::copy(patch.bytes.begin(), patch.bytes.end(), bytes.begin() + static_cast<long>(at));
    } else {
      bytes = patch.bytes;
    }
    drives.put(name, std::move(bytes));
  }
  return touched;
}

// 0x80 to 0x8B are F1 to F12 and 0x90 to 0x99 index the table, so 0x91 is the down key; other
// bytes pass as characters.
platform::RawKey key_of_byte(std::uint8_t byte) {
  using platform::RawKey;
  namespace scan = platform::scan;
  static constexpr int extended[] = {scan::up,     scan::down,    scan::left,      scan::right,  scan::home,
                                     scan::end,    scan::page_up, scan::page_down, scan::insert, scan::del};
  if (byte >= 0x80 && byte <= 0x8B) return platform::key::f(byte - 0x80 + 1);
  if (byte >= 0x90 && byte <= 0x99) return RawKey{RawKey::Kind::Extended, extended[byte - 0x90]};
  return platform::key::ch(byte);
}

void type_keys(platform::ScriptedConsole& console, const std::vector<platform::RawKey>& keys) {
  for (const platform::RawKey& k : keys) console.press(k);
}

// The single blank leaves the title. The script then runs out, and ScriptEnded is the expected way
// back, with the last screen still there to read.
bool main_menu_reached(MemoryDrives& drives) {
  platform::ScriptedConsole console;
  console.type(" ");
  try {
    pwmain::run(console, drives.main_args(), drives.ops());
  } catch (const platform::ScriptEnded&) {
  }
  return console.screen().text(3, 34, 42) == "MAIN MENU";
}

// Aborts rather than throws, so no handler on the way can swallow the failure and the fuzzer sees
// a crash for this input.
void require(bool holds, const std::string& problem) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
  std::abort();
}

}  // namespace fuzzing
