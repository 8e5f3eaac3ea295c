// What xterm sends for each named key of the PC's key table, alone and with one modifier: the
// native form of the terminal's keys that the key tests type or decode.
#pragma once

#include <string>

#include "pc/keys.h"

namespace vx::test {

// xterm's forms: the final byte or number of each named key, and the modifier parameter.
struct XtermForm {
  NamedKey key;
  char final_byte;  // CSI 1;m X, or SS3 X alone
  int number;       // CSI n;m ~ (0: the final byte's form)
  bool ss3_plain;   // alone, sent as SS3 X (F1..F4)
};
inline constexpr XtermForm kXtermForms[] = {
    {NamedKey::up, 'A', 0, false},      {NamedKey::down, 'B', 0, false},
    {NamedKey::right, 'C', 0, false},   {NamedKey::left, 'D', 0, false},
    {NamedKey::home, 'H', 0, false},    {NamedKey::end, 'F', 0, false},
    {NamedKey::page_up, '~', 5, false}, {NamedKey::page_down, '~', 6, false},
    {NamedKey::insert, '~', 2, false},  {NamedKey::del, '~', 3, false},
    {NamedKey::f1, 'P', 0, true},       {NamedKey::f2, 'Q', 0, true},
    {NamedKey::f3, 'R', 0, true},       {NamedKey::f4, 'S', 0, true},
    {NamedKey::f5, '~', 15, false},     {NamedKey::f6, '~', 17, false},
    {NamedKey::f7, '~', 18, false},     {NamedKey::f8, '~', 19, false},
    {NamedKey::f9, '~', 20, false},     {NamedKey::f10, '~', 21, false},
    {NamedKey::f11, '~', 23, false},    {NamedKey::f12, '~', 24, false},
};

inline constexpr int kModifierParameter[] = {1, 2, 5, 3};  // none, Shift, Ctrl, Alt

// The keys that are characters on the terminal: alone as their byte, with Alt as Esc and that
// byte, with another modifier in the CSI u form of modern xterms.
struct CharacterForm {
  NamedKey key;
  int code;
};
inline constexpr CharacterForm kCharacterForms[] = {
    {NamedKey::backspace, 127}, {NamedKey::tab, 9}, {NamedKey::enter, 13}, {NamedKey::escape, 27}};

// The bytes xterm sends for the key with the modifier; empty for a key it has no form for.
inline std::string xterm_bytes(NamedKey key, Modifier modifier) {
  const int parameter = kModifierParameter[static_cast<int>(modifier)];
  for (const CharacterForm& form : kCharacterForms) {
    if (form.key != key) continue;
    const std::string plain(1, static_cast<char>(form.code));
    if (modifier == Modifier::none) return plain;
    if (modifier == Modifier::shift && key == NamedKey::tab) return "\033[Z";
    if (modifier == Modifier::alt && key != NamedKey::escape) return "\033" + plain;
    return "\033[" + std::to_string(form.code) + ";" + std::to_string(parameter) + "u";
  }
  for (const XtermForm& form : kXtermForms) {
    if (form.key != key) continue;
    if (modifier == Modifier::none)
      return form.number != 0 ? "\033[" + std::to_string(form.number) + "~"
                              : std::string(form.ss3_plain ? "\033O" : "\033[") + form.final_byte;
    return "\033[" + std::to_string(form.number != 0 ? form.number : 1) + ";" +
           std::to_string(parameter) + form.final_byte;
  }
  return {};
}

// A key's codes as DOS reads them: "27", "0:72".
inline std::string codes(const Key& key) {
  return key.extended() ? "0:" + std::to_string(key.scan) : std::to_string(key.ch);
}

}  // namespace vx::test
