/*
 * Collects output in a 64 KiB buffer and writes it to the descriptor when the buffer fills, on a
 * flush and in finish. The first error is kept and later output is dropped, so finish has to come
 * last; output_failed turns its error into an exit status.
 */
#include "pwtool/standard_output.hpp"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace pwtool {

bool StandardOutput::drain() {
  const char* p = pbase();
  std::size_t left = static_cast<std::size_t>(pptr() - pbase());
  // After a failure the rest is dropped: the run ends with the failure.
  while (error_ == 0 && left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so EIO is recorded and the loop ends.
      error_ = n < 0 ? errno : EIO;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Emptied even after a failure, so overflow has room for its character.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
  drain();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return error_ == 0 ? traits_type::not_eof(c) : traits_type::eof();
}

int StandardOutput::finish() {
  drain();
  return error_;
}

int output_failed(int error) {
  if (error == EPIPE) {
    // With SIGPIPE ignored, raise would simply return, so the default action is restored first.
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    return 128 + SIGPIPE;
  }
  std::fprintf(stderr, "pwtool: cannot write the output: %s\n", std::strerror(error));
  return 2;
}

}  // namespace pwtool
