/*
 * Runs the main program on a scripted console and prepares the drives it works on, in memory or in
 * a temporary folder. The end of a script arrives as an exception that unwinds the program and
 * becomes -1.
 */
#include "support/main_run.hpp"

#include <fstream>
#include <iterator>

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
  // The fixture is a temporary; what it commits stays in `memory`.
  DiskFixture(memory, "/drives/B").initialise("1987");
}

// `drives` is declared before `disk`, so the folder exists when its path is taken.
MainDisk::MainDisk(const std::string& year) : disk(datadisk::real_file_ops(), drives.drive('B').string()) {
  disk.initialise(year);
}

}  // namespace testing_support
