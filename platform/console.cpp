/*
 * Turns raw device keys into key texts and queues them in buffer_, from which the readers take
 * whole texts or single characters.
 */
#include "platform/console.hpp"

namespace platform {

void Console::deliver(const RawKey& key) {
  std::string text = bind_key(key, binding_);
  // Keys without a text are dropped, so a queued text is never empty and "" from poll can only
  // mean no key.
  if (!text.empty()) buffer_.push_back(text);
}

bool Console::fill(bool wait) {
  // Loops because a received key may have no text and leave the buffer empty.
  while (buffer_.empty()) {
    receive(wait);
    if (!wait) break;
  }
  return !buffer_.empty();
}

std::string Console::poll() {
  if (!fill(false)) return "";
  std::string text = buffer_.front();
  buffer_.pop_front();
  return text;
}

std::string Console::wait() {
  fill(true);
  std::string text = buffer_.front();
  buffer_.pop_front();
  return text;
}

int Console::read_char() {
  fill(true);
  std::string& front = buffer_.front();
  // Going through unsigned char keeps codes above 127 positive.
  int code = static_cast<unsigned char>(front[0]);
  if (front.size() > 1)
    front.erase(0, 1);
  else
    buffer_.pop_front();
  return code;
}

}  // namespace platform
