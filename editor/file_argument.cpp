#include "editor/file_argument.h"

#include "services/text/number.h"

namespace editor {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string pattern_file_name(std::string_view raw_argument) {
  const size_t number_end = vx::leading_number_length(raw_argument);
  std::string_view rest = raw_argument.substr(number_end);
  // No number, or one that runs straight into other text, leaves the argument as it always was.
  if (rest.size() == raw_argument.size() || rest.empty() || !is_blank(rest.front())) return {};
  while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && is_blank(rest.back())) rest.remove_suffix(1);
  return std::string(rest);
}

std::string pattern_file_name(int argc, char** argv, std::string_view typed_tail) {
  if (argc >= 3) {
    const std::string_view mode = argv[1];
    if (!mode.empty() && vx::leading_number_length(mode) == mode.size()) {
      std::string name = argv[2];
      for (int i = 3; i < argc; ++i) name += std::string(" ") + argv[i];
      // Blanks alone name nothing, as an argument that ends after the mode.
      if (name.find_first_not_of(" \t") == std::string::npos) return {};
      return name;
    }
  }
  return pattern_file_name(typed_tail);
}

}  // namespace editor
