// The key table itself: each named key once, the character keys with Ctrl and Alt as the PC's
// BIOS gives them, and what can be typed. Each host's mapping to the table is held by
// tests/hosts/host_keys_test.cpp.
#include "pc/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pc/code_page.h"

namespace vx {
namespace {

std::string codes(std::optional<Key> key) {
  if (!key) return "none";
  return key->extended() ? "0:" + std::to_string(key->scan) : std::to_string(key->ch);
}

TEST(KeyTable, EachNamedKeyHasOneRowAndItsCodes) {
  std::set<NamedKey> seen;
  for (const NamedKeyRow& row : named_key_table()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(seen.insert(row.key).second);
    EXPECT_EQ(named_key(row.key, Modifier::none), row.plain);
    EXPECT_EQ(named_key(row.key, Modifier::shift), row.shift);
    EXPECT_EQ(named_key(row.key, Modifier::ctrl), row.ctrl);
    EXPECT_EQ(named_key(row.key, Modifier::alt), row.alt);
    EXPECT_TRUE(row.plain);  // every named key gives a code alone
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(NamedKey::escape) + 1);
}

TEST(KeyTable, CodesThatProgramsAndHostsNameOften) {
  const struct {
    NamedKey key;
    Modifier modifier;
    const char* expected;
  } cases[] = {
      {NamedKey::left, Modifier::ctrl, "0:115"},    {NamedKey::right, Modifier::ctrl, "0:116"},
      {NamedKey::up, Modifier::ctrl, "0:141"},      {NamedKey::down, Modifier::ctrl, "0:145"},
      {NamedKey::home, Modifier::ctrl, "0:119"},    {NamedKey::end, Modifier::ctrl, "0:117"},
      {NamedKey::page_up, Modifier::ctrl, "0:132"}, {NamedKey::page_down, Modifier::ctrl, "0:118"},
      {NamedKey::f1, Modifier::none, "0:59"},       {NamedKey::f10, Modifier::none, "0:68"},
      {NamedKey::f11, Modifier::none, "0:133"},     {NamedKey::f12, Modifier::none, "0:134"},
      {NamedKey::f11, Modifier::shift, "0:135"},    {NamedKey::f12, Modifier::alt, "0:140"},
      {NamedKey::tab, Modifier::shift, "0:15"},     {NamedKey::backspace, Modifier::none, "8"},
      {NamedKey::enter, Modifier::ctrl, "10"},      {NamedKey::escape, Modifier::alt, "0:1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(codes(named_key(c.key, c.modifier)), c.expected)
        << static_cast<int>(c.key) << " " << static_cast<int>(c.modifier);
}

TEST(KeyTable, AltCountsBeforeCtrlAndCtrlBeforeShift) {
  EXPECT_EQ(held_modifier(false, false, false), Modifier::none);
  EXPECT_EQ(held_modifier(true, false, false), Modifier::shift);
  EXPECT_EQ(held_modifier(true, true, false), Modifier::ctrl);
  EXPECT_EQ(held_modifier(true, true, true), Modifier::alt);
  EXPECT_EQ(held_modifier(false, true, true), Modifier::alt);
}

TEST(CharacterKeys, CtrlGivesTheControlCodesShiftOrNot) {
  for (char c = 'a'; c <= 'z'; ++c) {
    EXPECT_EQ(codes(ctrl_character(c)), std::to_string(c - 'a' + 1)) << c;
    EXPECT_EQ(codes(ctrl_character(upper_case(c))), std::to_string(c - 'a' + 1)) << c;
  }
  const struct {
    char32_t ch;
    const char* expected;
  } cases[] = {{'[', "27"},  {'\\', "28"},  {']', "29"},   {'6', "30"},
               {'^', "30"},  {'-', "31"},   {'_', "31"},   {'2', "0:3"},
               {'@', "0:3"}, {'1', "none"}, {'=', "none"}, {U'é', "none"}};
  for (const auto& c : cases)
    EXPECT_EQ(codes(ctrl_character(c.ch)), c.expected) << static_cast<uint32_t>(c.ch);
}

TEST(CharacterKeys, AltGivesTheKeysScanCode) {
  const struct {
    char32_t ch;
    const char* expected;
  } cases[] = {{'q', "0:16"},  {'P', "0:25"},  {'a', "0:30"},  {'l', "0:38"},  {'z', "0:44"},
               {'m', "0:50"},  {'x', "0:45"},  {'X', "0:45"},  {'1', "0:120"}, {'!', "0:120"},
               {'0', "0:129"}, {'-', "0:130"}, {'=', "0:131"}, {'[', "0:26"},  {'`', "0:41"},
               {'\\', "0:43"}, {'/', "0:53"},  {' ', "32"},    {U'é', "none"}};
  for (const auto& c : cases)
    EXPECT_EQ(codes(alt_character(c.ch)), c.expected) << static_cast<uint32_t>(c.ch);
}

TEST(CharacterKeys, WhatCanBeTypedIsTheCodePageWithoutTheControlGlyphs) {
  for (char32_t ch = 32; ch < 127; ++ch) EXPECT_EQ(codes(typed_character(ch)), std::to_string(ch));
  for (int byte = 128; byte < 256; ++byte)
    EXPECT_EQ(codes(typed_character(kCp437Unicode[byte])), std::to_string(byte));
  EXPECT_EQ(codes(typed_character(kCp437Unicode[1])), "none");    // the smiling face
  EXPECT_EQ(codes(typed_character(kCp437Unicode[127])), "none");  // the house
  EXPECT_EQ(codes(typed_character(U'€')), "none");
  EXPECT_EQ(codes(typed_character(9)), "none");
}

TEST(CharacterKeys, TerminalBytesBelow128) {
  EXPECT_EQ(codes(ascii_key(0)), "0:3");
  EXPECT_EQ(codes(ascii_key(127)), "8");
  EXPECT_EQ(codes(ascii_key(13)), "13");
  EXPECT_EQ(codes(ascii_key('a')), "97");
}

}  // namespace
}  // namespace vx
