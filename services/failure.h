// Failures of the services: an error number with a fixed message.
#pragma once

#include <string_view>

#include "services/run_end.h"

namespace vx {

namespace error {
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int bad_file_name_or_number = 52;
inline constexpr int device_io_error = 57;
inline constexpr int disk_full = 61;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int permission_denied = 70;
inline constexpr int path_file_access_error = 75;
inline constexpr int path_not_found = 76;
}  // namespace error

// The message of an error number ("Illegal function call" for 5).
std::string_view error_message(int number);

}  // namespace vx
