#include "pc/code_page.h"

namespace vx {
namespace {

// Decodes one UTF-8 sequence at text[i], advancing i; none for a malformed one (i then moves
// past its first byte).
std::optional<char32_t> next_code_point(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4 || i + extra > text.size()) return std::nullopt;
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    cp = cp << 6 | (byte(i + k) & 0x3F);
  }
  i += extra;
  constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kShortest[extra] || cp > 0x10FFFF) return std::nullopt;
  return cp;
}

// C0 and C1 controls and Delete: keys of their own, never text to show.
constexpr bool is_control(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

}  // namespace

std::optional<uint8_t> cp437_from_unicode(char32_t code_point) {
  if (is_control(code_point)) return std::nullopt;
  if (code_point < 0x7F) return static_cast<uint8_t>(code_point);
  // The rest of the table: the symbols of 1..31, 127, and 128..255. 0 is a second blank.
  for (int ch = 1; ch < 256; ++ch) {
    if (ch == 0x20) ch = 0x7F;
    if (kCp437Unicode[ch] == code_point) return static_cast<uint8_t>(ch);
  }
  return std::nullopt;
}

TypedText cp437_from_utf8(std::string_view text) {
  TypedText out;
  for (size_t i = 0; i < text.size();) {
    std::optional<char32_t> cp = next_code_point(text, i);
    if (!cp) {
      ++out.unshowable;
    } else if (std::optional<uint8_t> ch = cp437_from_unicode(*cp)) {
      out.chars.push_back(*ch);
    } else if (!is_control(*cp)) {
      ++out.unshowable;
    }
  }
  return out;
}

}  // namespace vx
