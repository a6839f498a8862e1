#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/keys.hpp"
#include "platform/screen.hpp"

namespace platform {

inline constexpr double ticks_per_second = 18.2;

// The program's view of the machine: screen, keyboard, speaker, clock,
// free memory and process start. Backends supply the raw devices.
class Console {
 public:
  virtual ~Console() = default;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  void set_binding(KeyBinding binding) { binding_ = binding; }

  // A whole key text, or "" when none is there (may wait for the next key).
  std::string poll();
  // Waits for a key text.
  std::string wait();
  // The first character of the next key; a second character stays typed
  // ahead until the next flush.
  int read_char();
  // Discards what is typed ahead, including what the device already holds.
  void flush() {
    buffer_.clear();
    discard_device_keys();
  }
  // Shows the visual page now, before work that may outlast a frame; the
  // page is otherwise shown only before a wait.
  virtual void present() {}
  // As present, but at most every 50 ms: for a counter that moves often.
  virtual void present_progress() {}

  // Frequency in Hz, duration in ticks of 1/18.2 s.
  virtual void tone(double frequency, double ticks) = 0;
  // Time of day in whole seconds since midnight.
  virtual long seconds_of_day() = 0;
  virtual void wait_for_next_second() = 0;
  virtual long free_memory() = 0;
  // Starts another program in place of this one. Returns false when it
  // cannot be started; on success it returns true only where the start is
  // recorded rather than performed.
  virtual bool start_program(const std::string& path, const std::vector<std::string>& args) = 0;

  // A line for the person once the screen is given back (a failed start, a
  // refused disk); the same line again in a row is told once.
  void tell(const std::string& line) {
    if (told_.empty() || told_.back() != line) told_.push_back(line);
  }
  const std::vector<std::string>& told() const { return told_; }
  // What a prompt that keeps coming back is waiting for (a drive's folder
  // and file), said when the program ends; "" once it is no longer waiting.
  void set_waiting_for(std::string what) { waiting_for_ = std::move(what); }
  const std::string& waiting_for() const { return waiting_for_; }

 protected:
  // Hands the next keys of the device to `deliver`: at least one when
  // `wait` is true, possibly none otherwise.
  virtual void receive(bool wait) = 0;
  // Discards the keys the device has received but not yet delivered.
  virtual void discard_device_keys() {}
  void deliver(const RawKey& key);

 private:
  bool fill(bool wait);
  Screen screen_;
  KeyBinding binding_ = KeyBinding::Setup;
  std::deque<std::string> buffer_;
  std::vector<std::string> told_;
  std::string waiting_for_;
};

}  // namespace platform
