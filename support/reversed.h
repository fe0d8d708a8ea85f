// Walks a container from its end, in a range-for. It stands in for std::views::reverse, which the
// Clang behind clang-tidy and the fuzzers cannot compile.
#pragma once

namespace marlkit {

template <class Container>
class reversed {
 public:
  explicit reversed(Container& container) : container_(container) {}

  auto begin() const { return container_.rbegin(); }
  auto end() const { return container_.rend(); }

 private:
  Container& container_;
};

}  // namespace marlkit
