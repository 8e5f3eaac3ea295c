// The file name that may follow the mode in an editor's argument, on arbitrary bytes: it is
// the argument's own text after the number and a blank, trimmed, or empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/file_argument.h"
#include "services/text/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view argument(reinterpret_cast<const char*>(data), size);
  const std::string name = editor::pattern_file_name(argument);
  if (name.empty()) return 0;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (blank(name.front()) || blank(name.back())) std::abort();
  const size_t number = vx::leading_number_length(argument);
  if (number == 0 || !blank(argument[number])) std::abort();
  if (argument.find(name, number) == std::string_view::npos) std::abort();
  return 0;
}
