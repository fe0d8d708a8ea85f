// Bounds recursion that input can drive. The counter belongs to whoever recurses.
#pragma once

namespace marlkit {

class depth_guard {
 public:
  depth_guard(int& depth, int limit) : depth_(depth), too_deep_(++depth > limit) {}
  depth_guard(const depth_guard&) = delete;
  depth_guard& operator=(const depth_guard&) = delete;
  ~depth_guard() { --depth_; }

  bool too_deep() const { return too_deep_; }

 private:
  int& depth_;
  bool too_deep_;
};

}  // namespace marlkit
