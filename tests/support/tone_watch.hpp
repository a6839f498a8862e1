#pragma once
#include <vector>

#include "platform/scripted_console.hpp"

namespace testing_support {

// A scripted console that keeps the screen as it stood at each tone, so a
// message shown only while a tone and a pause run can be read.
class ToneWatch : public platform::ScriptedConsole {
 public:
  void tone(double frequency, double ticks) override {
    at_tones_.push_back(screen());
    ScriptedConsole::tone(frequency, ticks);
  }
  // The screens at the tones, in order.
  const std::vector<platform::Screen>& at_tones() const { return at_tones_; }

 private:
  std::vector<platform::Screen> at_tones_;
};

}  // namespace testing_support
