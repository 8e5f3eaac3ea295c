#include "services/hosts/terminal/terminal_traits.h"

#include <chafa.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace vx::term {

TerminalTraits detect_traits(char** envp) {
  TerminalTraits traits;
  for (char** e = envp; e && *e; ++e) {
    std::string_view var = *e;
    if (var == "COLORTERM=truecolor" || var == "COLORTERM=24bit")
      traits.depth = ColourDepth::truecolor;
    if (var == "VEXTRA_SYMBOLS=all") traits.symbols = SymbolSet::all;
  }
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp);
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    traits.pixels = PixelProtocol::kitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    traits.pixels = PixelProtocol::sixel;
  }
  chafa_term_info_unref(info);
  return traits;
}

// The answer 62, 4, 6 gives true; a lone 4 gives false, because the first number is skipped.
bool attributes_say_sixel(const std::vector<long>& attributes) {
  // The first number is the terminal's class (62 for a VT220 and up); the rest are features.
  return attributes.size() > 1 &&
         std::find(attributes.begin() + 1, attributes.end(), 4) != attributes.end();
}

}  // namespace vx::term
