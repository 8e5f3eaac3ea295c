#include "question.h"

namespace tile16 {

std::string ask_one_key(vx::Machine& machine, std::string_view question) {
  machine.set_colors(14, 0);
  machine.put_line("");
  machine.put_text(question);
  machine.set_colors(11, 0);
  std::string key = machine.wait_key();
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  machine.put_line(key);
  return key;
}

}  // namespace tile16
