#include "support/main_run.hpp"

#include <fstream>
#include <iterator>

#include "datadisk/file_names.hpp"
#include "pwmain/program.hpp"

namespace testing_support {

int run_main(platform::ScriptedConsole& console, const std::vector<std::string>& args,
             datadisk::FileOps& ops) {
  try {
    return pwmain::run(console, args, ops);
  } catch (const platform::ScriptEnded&) {
    return -1;
  }
}

void lay_memory_drives(datadisk::MemoryFileOps& memory) {
  memory.add_folder("/drives/A");
  memory.add_folder("/drives/B");
  std::ifstream in(source_screen_texts_path(), std::ios::binary);
  memory.put("/drives/A/sdata", datadisk::Bytes(std::istreambuf_iterator<char>(in), {}));
  DriveFolder d;
  d.init_data_disk();
  for (const char* f : {"year", "pwdata1", "pwdata2", "pwdata3", "pwdata4"})
    memory.put(std::string("/drives/B/") + f, d.read('B', f));
}

datadisk::ItemRecord DiskReader::item(datadisk::SheetKind kind, int month, int item) const {
  datadisk::Bytes all = drives.read('B', datadisk::file::item_amounts);
  long start = static_cast<long>(datadisk::item_record(kind, month, item) - 1) * 154;
  return datadisk::decode_item_record(datadisk::Bytes(all.begin() + start, all.begin() + start + 154));
}

float DiskReader::line(datadisk::SheetKind kind, int month, int category, int line) const {
  datadisk::Bytes all = drives.read('B', datadisk::file::subaccount_amounts);
  long start = static_cast<long>(datadisk::subaccount_record(kind, month, category, line) - 1) * 4;
  return datadisk::decode_amount(datadisk::Bytes(all.begin() + start, all.begin() + start + 4));
}

}  // namespace testing_support
