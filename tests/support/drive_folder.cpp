/*
 * Lays out a test's drives as real folders, one per letter below a temporary root. A data disk is
 * initialised by a commit through `DataDisk`, while `read` and `write` move a file's raw bytes
 * with plain streams, past the disk layer.
 */
#include "support/drive_folder.hpp"

#include <fstream>
#include <iterator>

#include "datadisk/data_disk.hpp"
#include "datadisk/initial_contents.hpp"

namespace fs = std::filesystem;

namespace testing_support {

std::string source_screen_texts_path() { return PW_SOURCE_SDATA; }

DriveFolder::DriveFolder() {
  fs::create_directory(drive('A'));
  fs::create_directory(drive('B'));
  fs::copy_file(source_screen_texts_path(), drive('A') / "sdata");
}

void DriveFolder::init_data_disk(char letter, const std::string& year) {
  // An existing folder is accepted, so B from the constructor can be filled, and another letter
  // gets its folder here.
  fs::create_directories(drive(letter));
  datadisk::DataDisk disk(datadisk::real_file_ops(), drive(letter).string());
  disk.commit(datadisk::initialisation_batch(year, 0), 0);
}

datadisk::Bytes DriveFolder::read(char letter, const std::string& file) const {
  // A missing file reads as empty bytes, not as an error.
  std::ifstream in(drive(letter) / file, std::ios::binary);
  return datadisk::Bytes(std::istreambuf_iterator<char>(in), {});
}

void DriveFolder::write(char letter, const std::string& file, const datadisk::Bytes& bytes) const {
  // Truncating keeps no tail of a longer old file.
  std::ofstream out(drive(letter) / file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::vector<std::string> DriveFolder::main_args(char program, char data) const {
  return {std::string(1, program), std::string(1, data), "--drives", root().string()};
}

}  // namespace testing_support
