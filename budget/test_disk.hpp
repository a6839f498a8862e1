#pragma once
#include "datadisk/data_disk.hpp"
#include "datadisk/initial_contents.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"

namespace budget {

// A freshly initialised data disk in memory, for unit tests.
struct TestDisk {
  datadisk::MemoryFileOps files;
  datadisk::DataDisk disk{files, "/B"};
  explicit TestDisk(const std::string& year = "1990") {
    files.add_folder("/B");
    disk.commit(datadisk::initialisation_batch(year, 0), 0);
  }
  const datadisk::Bytes& file(const std::string& name) const { return *files.contents("/B/" + name); }
};

}  // namespace budget
