#include "tile16/question.h"

#include "pc/code_page.h"

namespace tile16 {

std::string ask_one_key(vx::Machine& machine, std::string_view question) {
  machine.set_colors(14, 0);
  machine.put_line("");
  machine.put_text(question);
  machine.set_colors(11, 0);
  std::string key = vx::upper_cased(machine.wait_key(vx::Awaiting::yes_no));
  machine.put_line(key);
  return key;
}

}  // namespace tile16
