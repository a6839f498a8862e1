/*
 * Stands in for keyboard, speaker and clock. Script steps queue in order and each receive hands
 * one whole step to deliver, while tones and second waits just advance a virtual time.
 */
#include "platform/scripted_console.hpp"

#include <cmath>

namespace platform {

// Strict mode makes a write past column 80 throw instead of being cut unnoticed.
ScriptedConsole::ScriptedConsole() { screen().set_strict(true); }

ScriptedConsole& ScriptedConsole::type(const std::string& chars) {
  // The cast keeps high codes positive: where char is signed, 201 would arrive as -55.
  for (char c : chars) script_.push_back({key::ch(static_cast<unsigned char>(c))});
  return *this;
}

ScriptedConsole& ScriptedConsole::press(const RawKey& key) {
  script_.push_back({key});
  return *this;
}

ScriptedConsole& ScriptedConsole::ahead(const std::vector<RawKey>& keys) {
  script_.push_back(keys);
  return *this;
}

ScriptedConsole& ScriptedConsole::ahead(const std::string& chars) {
  std::vector<RawKey> keys;
  for (char c : chars) keys.push_back(key::ch(static_cast<unsigned char>(c)));
  return ahead(keys);
}

void ScriptedConsole::receive(bool) {
  // The wait flag is ignored, so an empty script throws for a poll too.
  if (script_.empty()) throw ScriptEnded();
  std::vector<RawKey> step = script_.front();
  script_.pop_front();
  for (const RawKey& k : step) deliver(k);
}

void ScriptedConsole::tone(double frequency, double ticks) {
  tones_.push_back({frequency, ticks});
  now_ += ticks / ticks_per_second;
}

long ScriptedConsole::seconds_of_day() { return static_cast<long>(std::floor(now_)) % 86400; }

// A clock already on a whole second still moves on by a full one.
void ScriptedConsole::wait_for_next_second() { now_ = std::floor(now_) + 1.0; }

bool ScriptedConsole::start_program(const std::string& path, const std::vector<std::string>& args) {
  starts_.push_back({path, args});
  return start_ok_;
}

namespace key {
RawKey ch(int code) { return RawKey{RawKey::Kind::Char, code}; }
// F11 and F12 do not follow F10's scan code, so they count from 133: F12 gives 134.
RawKey f(int n) { return RawKey{RawKey::Kind::Extended, n <= 10 ? scan::f1 + n - 1 : scan::f11 + n - 11}; }
}  // namespace key

}  // namespace platform
