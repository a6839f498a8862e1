// Writes a freshly initialised data disk for a year into a folder, as the
// utility's initialisation does, for tests that drive the real programs.
#include <cstdio>
#include <string>

#include "datadisk/data_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/initial_contents.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fresh_disk FOLDER YEAR\n");
    return 2;
  }
  try {
    datadisk::DataDisk(datadisk::real_file_ops(), argv[1]).commit(datadisk::initialisation_batch(argv[2], 0), 0);
  } catch (const datadisk::DiskError& e) {
    std::fprintf(stderr, "fresh_disk: error %d\n", e.code());
    return 1;
  }
  return 0;
}
