#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder below the system's temporary folder, removed with all it
// holds when the test is done, even where the test made something immutable.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "pwtest");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // A file of the folder written with `bytes`, its path; and a file's bytes.
  std::string write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  // Left in place when the test is done, for a person to look into.
  void keep() { kept_ = true; }

 private:
  std::filesystem::path path_;
  bool kept_ = false;
};

}  // namespace testing_support
