// The messages of the error numbers.
#include "services/failure.h"

#include <array>
#include <utility>

namespace vx {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 10> kMessages = {{
    {error::illegal_function_call, "Illegal function call"},
    {error::overflow, "Overflow"},
    {error::bad_file_name_or_number, "Bad file name or number"},
    {error::device_io_error, "Device I/O error"},
    {error::disk_full, "Disk full"},
    {error::bad_file_name, "Bad file name"},
    {error::too_many_files, "Too many files"},
    {error::permission_denied, "Permission denied"},
    {error::path_file_access_error, "Path/File access error"},
    {error::path_not_found, "Path not found"},
}};

}  // namespace

std::string_view error_message(int number) {
  for (const auto& [n, text] : kMessages)
    if (n == number) return text;
  return "Unprintable error";
}

}  // namespace vx
