// The main program over a fuzzed data disk and fuzzed keys: no write past
// its place, no exception but the script's end, and where the disk's
// amounts file was sound, every month on it still holds its totals.
#include "datadisk/file_names.hpp"
#include "pwmain/program.hpp"
#include "support/fuzz_drives.hpp"
#include "support/watched_console.hpp"
#include "support/month_totals_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> files = {"B/year",    "B/pwdata1", "B/pwdata2", "B/pwdata3",
                                                 "B/pwdata4", "B/pwjrnl",  "A/sdata"};
  fuzzing::RunInput input = fuzzing::split_run_input(data, size, files.size());
  fuzzing::MemoryDrives drives;
  std::set<std::string> touched = fuzzing::apply_patches(drives, input, files);
  const datadisk::Bytes screen_texts = *drives.contents("A/sdata");
  testing_support::WatchedConsole console;
  fuzzing::type_keys(console, input.keys);
  try {
    pwmain::run(console, drives.main_args(), drives.ops());
  } catch (const platform::ScriptEnded&) {
  }
  fuzzing::require(console.fault().empty(), console.fault());
  fuzzing::require(*drives.contents("A/sdata") == screen_texts, "the program disk was written");
  if (!touched.contains("B/pwdata3") && !touched.contains("B/pwjrnl")) {
    std::string problem = testing_support::month_totals_problem(*drives.contents("B/pwdata3"));
    fuzzing::require(problem.empty(), problem);
  }
  // A sound disk stays one the main program can use.
  if (touched.empty()) fuzzing::require(fuzzing::main_menu_reached(drives), "the disk no longer opens");
  return 0;
}
