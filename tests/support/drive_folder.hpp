#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "datadisk/records.hpp"
#include "support/temp_folder.hpp"

namespace testing_support {

// A fresh drives folder: A a program disk with the project's screen texts,
// B an empty folder.
class DriveFolder {
 public:
  DriveFolder();

  const std::filesystem::path& root() const { return root_.path(); }
  std::filesystem::path drive(char letter) const { return root_ / std::string(1, letter); }
  // Writes a freshly initialised data disk.
  void init_data_disk(char letter = 'B', const std::string& year = "1987");
  datadisk::Bytes read(char letter, const std::string& file) const;
  void write(char letter, const std::string& file, const datadisk::Bytes& bytes) const;
  // `A B --drives ROOT`.
  std::vector<std::string> main_args(char program = 'A', char data = 'B') const;

 private:
  TempFolder root_{"pwdrives"};
};

std::string source_screen_texts_path();

}  // namespace testing_support
