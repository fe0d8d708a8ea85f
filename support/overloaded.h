// A set of lambdas as one visitor for std::visit.
#pragma once

namespace marlkit {

template <class... Cases>
struct overloaded : Cases... {
  using Cases::operator()...;
};

template <class... Cases>
overloaded(Cases...) -> overloaded<Cases...>;

}  // namespace marlkit
