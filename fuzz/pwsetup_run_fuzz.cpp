// The utility over a fuzzed data disk, checkbook and keys: no write past
// its place, no exception but the script's end, and where the disk's
// amounts file was sound, every month on it still holds its totals.
#include "datadisk/file_names.hpp"
#include "pwsetup/program.hpp"
#include "support/fuzz_drives.hpp"
#include "support/watched_console.hpp"
#include "support/month_totals_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> files = {"B/year",   "B/pwdata1", "B/pwdata2", "B/pwdata3", "B/pwdata4",
                                                 "B/pwjrnl", "B/pointer", "B/lkdata"};
  fuzzing::RunInput input = fuzzing::split_run_input(data, size, files.size());
  fuzzing::MemoryDrives drives;
  std::set<std::string> touched = fuzzing::apply_patches(drives, input, files);
  // Only read: the checkbook's files and the program disk.
  std::map<std::string, datadisk::Bytes> read_only;
  for (const std::string& name : {"B/pointer", "B/lkdata", "A/sdata"})
    if (const datadisk::Bytes* bytes = drives.contents(name)) read_only[name] = *bytes;
  testing_support::WatchedConsole console;
  fuzzing::type_keys(console, input.keys);
  try {
    pwsetup::run(console, drives.setup_args(), drives.ops(), "/nonexistent/bin");
  } catch (const platform::ScriptEnded&) {
  }
  fuzzing::require(console.fault().empty(), console.fault());
  for (const auto& [name, bytes] : read_only) {
    const datadisk::Bytes* now = drives.contents(name);
    fuzzing::require(now && *now == bytes, name + " was written");
  }
  if (!touched.contains("B/pwdata3") && !touched.contains("B/pwjrnl")) {
    const datadisk::Bytes* items = drives.contents("B/pwdata3");
    std::string problem = items ? testing_support::month_totals_problem(*items) : "";
    fuzzing::require(problem.empty(), problem);
  }
  // A sound disk stays one the main program can use.
  if (touched.empty()) fuzzing::require(fuzzing::main_menu_reached(drives), "the disk no longer opens");
  return 0;
}
