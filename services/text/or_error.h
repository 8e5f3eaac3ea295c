// A value, or the error number of the failure that kept it from being made.
#pragma once

#include <optional>
#include <utility>

namespace vx {

template <typename T>
class OrError {
 public:
  OrError(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly
  static OrError failure(int error_number) { return OrError(error_number); }

  bool has_value() const { return value_.has_value(); }
  T& value() { return *value_; }
  T&& take() { return std::move(*value_); }
  // The error number; 0 when there is a value.
  int error() const { return error_; }

 private:
  explicit OrError(int error_number) : error_(error_number) {}
  std::optional<T> value_;
  int error_ = 0;
};

}  // namespace vx
