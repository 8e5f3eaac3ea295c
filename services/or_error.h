// The one result type at the edges: a value, or why it could not be made. The reason is an
// error number (a DOS error number in the services, 0 when there is a value) or a text to show
// the user (empty when there is a value). Exceptions are kept for ending a run.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace vx {

template <typename T, typename E = int>
class OrError {
 public:
  OrError(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly
  static OrError failure(E why) { return OrError(std::move(why), Failure{}); }

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return has_value(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T&& take() { return std::move(*value_); }
  // Why there is no value; E{} (0, or an empty text) when there is one.
  const E& error() const { return error_; }

 private:
  struct Failure {};
  OrError(E why, Failure) : error_(std::move(why)) {}
  std::optional<T> value_;
  E error_{};
};

// A value, or a text saying why not.
template <typename T>
using OrWhyNot = OrError<T, std::string>;

}  // namespace vx
