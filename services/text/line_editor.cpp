#include "services/text/line_editor.h"

#include <array>
#include <cstdint>

#include "pc/keys.h"

namespace vx {
namespace {

using Edit = void (*)(LineEditor&);

struct KeyEdit {
  uint8_t code;  // the character, or the scan code of an extended key
  Edit edit;
};

constexpr std::array<KeyEdit, 6> kExtendedKeys = {{
    {scan::left, [](LineEditor& e) { e.position = e.position > 0 ? e.position - 1 : 0; }},
    {scan::right,
     [](LineEditor& e) { e.position = e.position < e.entry.size() ? e.position + 1 : e.position; }},
    {scan::home, [](LineEditor& e) { e.position = 0; }},
    {scan::end, [](LineEditor& e) { e.position = e.entry.size(); }},
    {scan::ins, [](LineEditor& e) { e.insert = !e.insert; }},
    {scan::del,
     [](LineEditor& e) {
       if (e.position < e.entry.size()) e.entry.erase(e.position, 1);
     }},
}};

constexpr std::array<KeyEdit, 2> kControlKeys = {{
    {key::backspace,
     [](LineEditor& e) {
       // The position steps back first: in "abc" at 2, the "b" goes and the position becomes 1.
       if (e.position > 0) e.entry.erase(--e.position, 1);
     }},
    {key::esc,
     [](LineEditor& e) {
       e.entry.clear();
       e.position = 0;
     }},
}};

template <size_t N>
void edit_with(const std::array<KeyEdit, N>& table, uint8_t code, LineEditor& editor) {
  for (const KeyEdit& k : table)
    if (k.code == code) {
      k.edit(editor);
      return;
    }
}

// Typing X at position 1 of "abc" gives "aXc", or "aXbc" in insert mode, and the position becomes
// 2 either way. Overwriting still works in a full entry because the length stays the same; a
// character that would lengthen it is dropped.
void type(LineEditor& e, char ch) {
  if (e.position < e.entry.size() && !e.insert)
    e.entry[e.position++] = ch;
  else if (e.entry.size() < LineEditor::kLongestEntry)
    e.entry.insert(e.position++, 1, ch);
}

}  // namespace

LineEditor::Step LineEditor::apply(Key key) {
  // Tested first, because an extended key is told by its scan code and not by its character.
  if (key.extended()) {
    edit_with(kExtendedKeys, key.scan, *this);
  } else if (key.ch == key::enter) {
    return Step::entered;
  } else if (key.ch == key::ctrl_c) {
    return Step::broken;
  } else if (key.ch >= key::space) {
    type(*this, static_cast<char>(key.ch));
  } else {
    edit_with(kControlKeys, key.ch, *this);
  }
  return Step::edited;
}

}  // namespace vx
