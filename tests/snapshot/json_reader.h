// A strict reader of the JSON that snapshots use (objects, arrays, strings, integers), so tests
// read a snapshot as a script would and any malformed text fails the parse.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/code_page.h"

namespace vx::test {

// One struct serves for every kind of value, and kind tells which of the fields were filled; the
// others keep their defaults. Arrays use items, objects use names and values.
struct Json {
  enum class Kind { number, string, array, object };
  Kind kind = Kind::number;
  long long number = 0;
  std::string text;
  std::vector<Json> items;
  // An object's members in the order written: names[i] holds values[i].
  std::vector<std::string> names;
  std::vector<Json> values;

  // Searches in written order, so the first of two equal names wins. On a value that is not an
  // object there are no names, and the lookup throws as for a missing key.
  const Json& operator[](std::string_view key) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == key) return values[i];
    throw std::out_of_range("no key " + std::string(key));
  }
  const std::vector<std::string>& keys() const { return names; }
  // Does not check kinds: an item that is not a string gives an empty text, and a value that is
  // not an array gives an empty list.
  std::vector<std::string> strings() const {
    std::vector<std::string> out;
    for (const Json& item : items) out.push_back(item.text);
    return out;
  }
};

// A recursive descent reader whose only moving state is at_. Each read function starts at at_ and
// leaves it just behind what it consumed. The reader keeps a view, so the text must outlive it,
// and since at_ is not reset, one reader serves for one read().
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The value that is the whole text; nothing when the text is not valid JSON of this subset.
  std::optional<Json> read() {
    // fail() throws from any depth of nesting and is caught here, so the functions below need not
    // pass errors up.
    try {
      Json value = read_value();
      skip_space();
      // Only white space may follow the value; "{} x" is refused here.
      if (at_ != text_.size()) return std::nullopt;
      return value;
    } catch (const std::runtime_error&) {
      return std::nullopt;
    }
  }

 private:
  [[noreturn]] void fail() const { throw std::runtime_error("bad JSON"); }
  void skip_space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' || text_[at_] == '\r'))
      ++at_;
  }
  // Skips white space first and fails at the end of the text, so after it at_ is a valid index and
  // callers may step over the character.
  char peek() {
    skip_space();
    if (at_ >= text_.size()) fail();
    return text_[at_];
  }
  // Gives false and consumes nothing when another character comes next, which is how the loops
  // below end. At the end of the text it fails instead.
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  void expect(char c) {
    if (peek() != c) fail();
    ++at_;
  }

  Json read_value() {
    const char c = peek();
    if (c == '{') return read_object();
    if (c == '[') return read_array();
    if (c == '"') {
      Json value;
      value.kind = Json::Kind::string;
      value.text = read_string();
      return value;
    }
    // Whatever starts with something else is tried as a number, so true, null or a stray bracket
    // fails there for lack of a digit.
    return read_number();
  }

  Json read_object() {
    Json value;
    value.kind = Json::Kind::object;
    expect('{');
    if (peek() == '}') {
      ++at_;
      return value;
    }
    do {
      // Also refuses a comma before the closing brace: in {"a":1,} the '}' stands where a name
      // must start.
      if (peek() != '"') fail();
      value.names.push_back(read_string());
      expect(':');
      value.values.push_back(read_value());
    } while (take(','));
    expect('}');
    return value;
  }

  Json read_array() {
    Json value;
    value.kind = Json::Kind::array;
    expect('[');
    if (peek() == ']') {
      ++at_;
      return value;
    }
    // After a comma another value must follow, so "[1,]" fails when ']' is tried as a number.
    do value.items.push_back(read_value());
    while (take(','));
    expect(']');
    return value;
  }

  // Behind the opening quote it indexes the text directly, because peek() would skip blanks that
  // belong to the string. Bytes of UTF-8 characters are copied unchanged.
  std::string read_string() {
    expect('"');
    std::string out;
    while (true) {
      if (at_ >= text_.size()) fail();
      const char c = text_[at_++];
      if (c == '"') return out;
      // The cast matters where char is signed: a UTF-8 byte of 0x80 or more would be negative and
      // pass for a control character.
      if (static_cast<unsigned char>(c) < 0x20) fail();  // control characters must be escaped
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) fail();
      const char e = text_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          append_utf8(out, read_hex4());
          break;
        default:
          fail();
      }
    }
  }

  // Each digit shifts the value four bits and fills the low end, so 00C9 gives 0, 0, 0xC, 0xC9.
  char32_t read_hex4() {
    if (at_ + 4 > text_.size()) fail();
    char32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= static_cast<char32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= static_cast<char32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= static_cast<char32_t>(c - 'A' + 10);
      else
        fail();
    }
    if (value >= 0xD800 && value < 0xE000) fail();  // snapshots hold no surrogate pairs
    return value;
  }

  // Reads an optional minus and digits, nothing more. In "1.5" it stops behind the 1, and the
  // caller then fails on the point.
  Json read_number() {
    Json value;
    const bool negative = peek() == '-';
    if (negative) ++at_;
    const size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
      value.number = value.number * 10 + (text_[at_++] - '0');
    // Refuses a minus without digits, and a leading zero as in "007", while a single 0 passes.
    if (at_ == start || (text_[start] == '0' && at_ - start > 1)) fail();
    if (negative) value.number = -value.number;
    return value;
  }

  std::string_view text_;
  size_t at_ = 0;
};

// The result owns copies of its strings, so it stays valid after the text is gone, even when the
// text was a temporary.
inline std::optional<Json> parse_json(std::string_view text) {
  return JsonReader(text).read();
}

}  // namespace vx::test
