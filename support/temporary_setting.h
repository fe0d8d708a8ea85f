// Gives a variable another value for the length of a scope. The variable is borrowed and must
// outlive the setting.
#pragma once

#include <type_traits>
#include <utility>

namespace marlkit {

template <class T>
class temporary_setting {
 public:
  temporary_setting(T& variable, std::type_identity_t<T> value)
      : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
  temporary_setting(const temporary_setting&) = delete;
  temporary_setting& operator=(const temporary_setting&) = delete;
  ~temporary_setting() { variable_ = std::move(saved_); }

 private:
  T& variable_;
  T saved_;
};

}  // namespace marlkit
