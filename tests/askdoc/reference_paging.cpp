#include "tests/askdoc/reference_paging.h"

#include <cstdio>
#include <stdexcept>

namespace askdoc_test {

std::string repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

ReferencePaging::ReferencePaging(std::string document) : document_(std::move(document)) {
  std::size_t start = 0;
  while (true) {
    pages_.push_back(page_at(start));
    // Tested after the push, so an empty document still has one page, without bytes or counted
    // lines.
    if (pages_.back().at_end) break;
    start = pages_.back().next;
  }
}

// A page is at most 23 counted pieces. A piece reaches up to and including the first CR among
// the next 78 bytes, or is all 78 of them; an LF right after a counted piece belongs to it.
// The piece that reaches the document end is written but not counted.
ReferencePaging::Page ReferencePaging::page_at(std::size_t from) const {
  Page page;
  std::size_t at = from;
  const std::size_t size = document_.size();
  while (page.counted_lines < 23) {
    if (at == size) {
      page.at_end = true;
      break;
    }
    const std::size_t width = size - at < 78 ? size - at : 78;
    const std::size_t cr = document_.find('\r', at);
    // With 77 characters before the CR the piece takes the CR as its 78th byte; with 78 it stops
    // short of the CR, which the next piece takes.
    at = (cr != std::string::npos && cr < at + width) ? cr + 1 : at + width;
    if (at == size) {
      page.at_end = true;
      break;
    }
    page.counted_lines += 1;
    if (document_[at] == '\n') {
      at += 1;
      // Without this, 46 short lines would give an empty third page.
      if (at == size) page.at_end = true;
    }
  }
  page.bytes = document_.substr(from, at - from);
  page.next = at;
  return page;
}

std::optional<ReferencePaging::Line> ReferencePaging::line_at(std::size_t from) const {
  if (from == document_.size()) return std::nullopt;
  const std::size_t width = document_.size() - from < 78 ? document_.size() - from : 78;
  const std::size_t cr = document_.find('\r', from);
  // Unlike in page_at, an LF after the CR stays unread and begins the next line.
  const std::size_t end = (cr != std::string::npos && cr < from + width) ? cr + 1 : from + width;
  return Line{document_.substr(from, end - from), end};
}

Expected& Expected::page(int n) {
  const ReferencePaging::Page& shown = paging_.pages().at(static_cast<std::size_t>(n - 1));
  bytes_ += shown.bytes;
  position_ = shown.next;
  return *this;
}

Expected& Expected::page_here() {
  const ReferencePaging::Page shown = paging_.page_at(position_);
  bytes_ += shown.bytes;
  position_ = shown.next;
  return *this;
}

Expected& Expected::prompt() {
  bytes_ += kPrompt;
  return *this;
}

Expected& Expected::erase() {
  bytes_ += kErase;
  return *this;
}

Expected& Expected::line() {
  const auto next = paging_.line_at(position_);
  if (!next) throw std::logic_error("no line left for a Down arrow");
  bytes_ += next->bytes;
  position_ = next->next;
  return *this;
}

bool Expected::line_left() const {
  return paging_.line_at(position_).has_value();
}

std::string numbered_lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "Line %03d\r\n", i);
    text += line;
  }
  return text;
}

}  // namespace askdoc_test
