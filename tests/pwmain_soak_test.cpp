// A seeded storm of keys through every menu choice of the main program:
// whatever is typed, no write reaches column 80, every save leaves each
// month's totals exact, and nothing but the script's end escapes.
#include <gtest/gtest.h>

#include <random>

#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "platform/scripted_console.hpp"
#include "pwmain/program.hpp"
#include "support/main_run.hpp"
#include "support/month_totals_check.hpp"
#include "support/watched_console.hpp"

using namespace platform;

namespace {

const std::string items_path = "/drives/B/" + datadisk::file::item_amounts;

// The disk's totals after every save: a save ends by removing its journal.
class SaveWatch : public datadisk::FaultyFileOps {
 public:
  explicit SaveWatch(datadisk::MemoryFileOps& memory) : FaultyFileOps(memory), memory_(memory) {}
  int saves = 0;
  std::vector<std::string> faults;
  int unlink(int folder_fd, const std::string& name) override {
    int r = FaultyFileOps::unlink(folder_fd, name);
    if (r == 0 && name == datadisk::file::journal) {
      ++saves;
      std::string problem = testing_support::month_totals_problem(*memory_.contents(items_path));
      if (!problem.empty() && faults.size() < 5) faults.push_back("save " + std::to_string(saves) + ": " + problem);
    }
    return r;
  }

 private:
  datadisk::MemoryFileOps& memory_;
};

// Random keys with the weights a busy person's hands might have.
class KeyStorm {
 public:
  explicit KeyStorm(unsigned seed) : rng_(seed) {}
  int below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  // The next key or two.
  std::vector<RawKey> any() {
    static const std::string letters = "abcdefghijklmnopqrstuvwxyzACNY";
    static const RawKey moves[] = {key::up, key::down, key::left, key::right};
    static const int fkeys[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9, 10};
    int roll = below(100);
    if (roll < 25) return {key::ch('0' + below(10))};
    if (roll < 40) return {key::enter};
    if (roll < 60) return {moves[below(4)]};
    if (roll < 70) return {key::f(fkeys[below(sizeof fkeys / sizeof fkeys[0])])};
    if (roll < 74) return {key::esc};
    // A "no" leaves the exit question, where other keys only beep.
    if (roll < 77) return {key::ch('n'), key::enter};
    if (roll < 86) return {key::ch(letters[static_cast<std::size_t>(below(static_cast<int>(letters.size())))])};
    if (roll < 90) return {key::backspace};
    static const std::string marks = " .-,";
    return {key::ch(marks[static_cast<std::size_t>(below(4))])};
  }

 private:
  std::mt19937 rng_;
};

// One visit: back to the menu, choice `choice`, a month, then random keys.
void visit(ScriptedConsole& c, KeyStorm& storm, int choice, int keys) {
  c.press(key::esc).press(key::esc).press(key::esc).type(answers({"n"}));
  c.type(std::to_string(choice) + std::to_string(1 + storm.below(12)) + key_text::enter);
  static const char* answers[] = {"y", "n", "a", "c", ""};
  c.type(answers[storm.below(5)]);
  for (int k = 0; k < keys; ++k)
    for (const RawKey& r : storm.any()) c.press(r);
}

}  // namespace

TEST(MainSoak, RandomKeysThroughEveryChoiceKeepTheDiskSoundAndColumn80Blank) {
  datadisk::MemoryFileOps memory;
  testing_support::lay_memory_drives(memory);
  SaveWatch watch(memory);
  testing_support::WatchedConsole c;
  KeyStorm storm(1987);
  c.type(" ");
  for (int round = 0; round < 100; ++round)
    for (int choice = 1; choice <= 8; ++choice) visit(c, storm, choice, 60 + storm.below(60));
  // An ended program is started again on the same disk until the keys run out.
  int runs = 0;
  while (!c.script_done() && runs < 1000) {
    ++runs;
    EXPECT_NO_THROW(testing_support::run_main(c, {"A", "B", "--drives", "/drives"}, watch));
  }
  EXPECT_EQ(c.fault(), "");
  EXPECT_TRUE(watch.faults.empty()) << watch.faults.front();
  EXPECT_GE(watch.saves, 20) << "the storm hardly saved: it tests too little";
  std::string problem = testing_support::month_totals_problem(*memory.contents(items_path));
  EXPECT_EQ(problem, "");
}
