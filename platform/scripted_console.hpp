#pragma once
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "platform/key_names.hpp"

namespace platform {

// Thrown when a scripted run has no keys left; no program handler catches it.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the key script has ended") {}
};

// Answers as a person types them into prompts, for a script: each text, then Enter.
inline std::string answers(std::initializer_list<std::string_view> texts) {
  std::string keys;
  for (std::string_view t : texts) keys.append(t).append(key_text::enter);
  return keys;
}

struct ToneRecord {
  double frequency;
  double ticks;
  bool operator==(const ToneRecord&) const = default;
};

struct ProgramStart {
  std::string path;
  std::vector<std::string> args;
};

// A console for tests: keys come from a script, time is virtual, tones and
// process starts are recorded.
class ScriptedConsole : public Console {
 public:
  static constexpr long start_time = 9 * 3600;  // 09:00:00

  ScriptedConsole();

  // Each call adds one script step; a step's keys enter the keyboard buffer
  // together when the program next reads from an empty buffer.
  ScriptedConsole& type(const std::string& chars);  // one step per character
  ScriptedConsole& press(const RawKey& key);
  ScriptedConsole& ahead(const std::vector<RawKey>& keys);  // one step of several keys
  ScriptedConsole& ahead(const std::string& chars);
  bool script_done() const { return script_.empty(); }

  void tone(double frequency, double ticks) override;
  long seconds_of_day() override;
  void wait_for_next_second() override;
  long free_memory() override { return free_memory_; }
  bool start_program(const std::string& path, const std::vector<std::string>& args) override;
  void present() override {
    if (watch_present_) watch_present_(screen());
  }
  void present_progress() override { present(); }
  // Sees the screen each time the program shows it ahead of a wait.
  void watch_present(std::function<void(const Screen&)> watch) { watch_present_ = std::move(watch); }

  void set_free_memory(long bytes) { free_memory_ = bytes; }
  void set_start_result(bool ok) { start_ok_ = ok; }
  double now() const { return now_; }
  const std::vector<ToneRecord>& tones() const { return tones_; }
  void clear_tones() { tones_.clear(); }
  const std::vector<ProgramStart>& starts() const { return starts_; }

 protected:
  void receive(bool wait) override;

 private:
  std::deque<std::vector<RawKey>> script_;
  std::vector<ToneRecord> tones_;
  std::vector<ProgramStart> starts_;
  double now_ = start_time;
  long free_memory_ = 60000;
  bool start_ok_ = true;
  std::function<void(const Screen&)> watch_present_;
};

}  // namespace platform
