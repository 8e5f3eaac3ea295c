#include "pc/code_page.h"
#include "services/hosts/program.h"

namespace vx {

std::string typed_command_tail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  // npos means no arguments or nothing but blanks: the whole tail goes.
  size_t first = tail.find_first_not_of(' ');
  tail.erase(0, first == std::string::npos ? tail.size() : first);
  return tail;
}

std::string command_tail(int argc, char** argv) {
  return upper_cased(typed_command_tail(argc, argv));
}

}  // namespace vx
