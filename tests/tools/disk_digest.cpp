// Opens a data disk as the programs do (completing or dropping a batch cut
// short) and prints one line per data file: its name, size and a checksum.
#include <cstdio>
#include <string>

#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: disk_digest FOLDER\n");
    return 2;
  }
  datadisk::DataDisk disk(datadisk::real_file_ops(), argv[1]);
  try {
    disk.recover(0);
    for (const std::string& f :
         {datadisk::file::year, datadisk::file::item_names, datadisk::file::subaccount_names,
          datadisk::file::item_amounts, datadisk::file::subaccount_amounts}) {
      auto bytes = disk.read_file(f, 0);
      if (!bytes)
        std::printf("%s missing\n", f.c_str());
      else
        std::printf("%s %zu %08x\n", f.c_str(), bytes->size(), datadisk::crc32(bytes->data(), bytes->size()));
    }
    auto journal = disk.read_file(datadisk::file::journal, 0);
    if (journal) std::printf("journal left behind\n");
  } catch (const datadisk::DiskError& e) {
    std::printf("error %d\n", e.code());
    return 1;
  }
  return 0;
}
