// Any bytes as the program disk's screen texts: the reader splits them
// sanely, and the main program either refuses them with a message or shows
// them on every menu choice without a write past its place.
#include <algorithm>

#include "datadisk/file_names.hpp"
#include "datadisk/screen_texts.hpp"
#include "pwmain/program.hpp"
#include "support/fuzz_drives.hpp"
#include "support/watched_console.hpp"

namespace {

// Each menu choice in turn with a few keys inside it.
void visit_every_choice(platform::ScriptedConsole& c) {
  using namespace platform;
  c.type(" ");
  for (char choice = '1'; choice <= '8'; ++choice) {
    c.type(std::string(1, choice) + "1\ry");
    c.press(key::down).press(key::f(9)).type("5\r").press(key::esc).type("\r");
    c.press(key::esc).press(key::esc).press(key::esc);
  }
  c.press(key::esc).type("y\r");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(data, data + size);
  std::vector<std::string> items = datadisk::parse_text_items(text);
  std::size_t separators = static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return c == ',' || c == '\r' || c == '\n'; }));
  fuzzing::require(items.size() <= separators + 1, "more items than separators");
  for (const std::string& item : items)
    fuzzing::require(item.find('\x1a') == std::string::npos, "an item runs past the end-of-file mark");

  fuzzing::MemoryDrives drives;
  drives.put("A/" + datadisk::file::screen_texts, datadisk::Bytes(data, data + size));
  testing_support::WatchedConsole console;
  visit_every_choice(console);
  try {
    int status = pwmain::run(console, drives.main_args(), drives.ops());
    fuzzing::require(status == 0 || !console.told().empty(), "refused without a message");
  } catch (const platform::ScriptEnded&) {
  }
  fuzzing::require(console.fault().empty(), console.fault());
  return 0;
}
