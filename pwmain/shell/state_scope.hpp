#pragma once
#include "pwmain/shell/context.hpp"

namespace shell {

// Sets a piece of screen state for a while and puts it back on every way
// out, an error included.
template <typename T>
class StateScope {
 public:
  StateScope(T& state, T value) : state_(state), saved_(state) { state_ = value; }
  ~StateScope() { state_ = saved_; }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;
  void set(T value) { state_ = value; }

 private:
  T& state_;
  T saved_;
};

struct LeftMarginScope : StateScope<int> {
  LeftMarginScope(Context& ctx, int margin) : StateScope(ctx.left_margin, margin) {}
};

}  // namespace shell
