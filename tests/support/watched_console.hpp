#pragma once
#include <string>

#include "platform/scripted_console.hpp"

namespace testing_support {

// A scripted console that looks at column 80 of both pages before every key
// is read: it must stay blank whatever the program shows.
class WatchedConsole : public platform::ScriptedConsole {
 public:
  // The first screen seen with column 80 written, or empty.
  const std::string& fault() const { return fault_; }

 protected:
  void receive(bool wait) override;

 private:
  std::string fault_;
};

}  // namespace testing_support
