#include "editor/pattern_statement.h"

#include <optional>

#include "editor/basic_text.h"

namespace editor::basic {
namespace {

constexpr int64_t kLargest = int64_t{1} << 31;

int hex_digit(char c) {
  if (is_digit(c)) return c - '0';
  const char u = upper(c);
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// A cursor over a statement; every read skips the blanks before what it reads.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool at_end() {
    skip_blanks();
    return pos_ == text_.size();
  }
  bool take(char c) {
    skip_blanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // A keyword (given in upper case) in any case, not followed by a letter or digit.
  bool take_word(std::string_view word) {
    skip_blanks();
    std::string_view rest = text_.substr(pos_);
    if (!starts_with_word(rest, word)) return false;
    if (word.size() < rest.size() && is_name_char(rest[word.size()]) && word.back() != '$')
      return false;
    pos_ += word.size();
    return true;
  }
  // A string variable's name: a letter, then letters, digits and points, then $. Upper-cased.
  std::optional<std::string> take_string_variable() {
    skip_blanks();
    size_t i = pos_;
    if (i >= text_.size() || !is_letter(text_[i])) return std::nullopt;
    std::string name;
    while (i < text_.size() && is_name_char(text_[i])) name += upper(text_[i++]);
    if (i >= text_.size() || text_[i] != '$') return std::nullopt;
    pos_ = i + 1;
    return name + '$';
  }
  // CHR$(n) with n a whole number in decimal or &H hexadecimal, with an optional sign.
  std::optional<CharacterTerm> take_character_term() {
    const size_t saved = pos_;
    if (take_word("CHR$") && take('(')) {
      skip_blanks();
      const size_t first = pos_;
      if (std::optional<int64_t> value = take_number()) {
        const size_t last = pos_;
        if (take(')')) return CharacterTerm{*value, text_.substr(first, last - first)};
      }
    }
    pos_ = saved;
    return std::nullopt;
  }

 private:
  static bool is_name_char(char c) { return is_letter(c) || is_digit(c) || c == '.'; }
  void skip_blanks() {
    while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
  }
  std::optional<int64_t> take_number() {
    bool negative = false;
    if (take('-'))
      negative = true;
    else
      take('+');
    skip_blanks();
    int base = 10;
    if (pos_ + 1 < text_.size() && text_[pos_] == '&' && upper(text_[pos_ + 1]) == 'H') {
      base = 16;
      pos_ += 2;
    }
    int64_t value = 0;
    size_t digits = 0;
    for (; pos_ < text_.size(); ++pos_, ++digits) {
      const int d =
          base == 16 ? hex_digit(text_[pos_]) : (is_digit(text_[pos_]) ? text_[pos_] - '0' : -1);
      if (d < 0) break;
      value = value * base + d;
      if (value > kLargest) value = kLargest;
    }
    if (digits == 0) return std::nullopt;
    return negative ? -value : value;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// The terms of the right-hand side, joined by +, up to the end of the statement; false when
// anything else stands there.
bool read_terms(Reader& reader, std::vector<CharacterTerm>& terms) {
  do {
    std::optional<CharacterTerm> term = reader.take_character_term();
    if (!term) return false;
    terms.push_back(*term);
  } while (reader.take('+'));
  return reader.at_end();
}

}  // namespace

PatternStatement read_pattern_statement(std::string_view statement) {
  Reader reader(statement);
  PatternStatement result;
  reader.take_word("LET");
  std::optional<std::string> variable = reader.take_string_variable();
  if (!variable || !reader.take('=')) return result;

  Reader after_equals = reader;
  if (std::optional<std::string> same = reader.take_string_variable();
      same && *same == *variable && reader.take('+')) {
    result.variable = *variable;
    result.kind = read_terms(reader, result.terms) ? PatternStatement::Kind::continuation
                                                   : PatternStatement::Kind::other_addition;
    if (result.kind != PatternStatement::Kind::continuation) result.terms.clear();
    return result;
  }
  if (read_terms(after_equals, result.terms)) {
    result.variable = *variable;
    result.kind = PatternStatement::Kind::start;
  } else {
    result.terms.clear();
  }
  return result;
}

}  // namespace editor::basic
