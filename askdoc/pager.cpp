#include "askdoc/pager.h"

#include <algorithm>

#include "pc/keys.h"

namespace askdoc {
namespace {

constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kZero[] = {0};
constexpr std::uint8_t kReturn[] = {kCr};

std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

Pager::Pager(std::span<const std::uint8_t> document, Output& out, KeyInput& keys)
    : document_(document), out_(out), keys_(keys), mono_memory_(kMonoMemoryBytes, 0) {
  page_history_.reserve(kHistoryEntries);
}

void Pager::run() {
  start();
  while (!ended_) {
    const auto byte = keys_.read_byte();
    if (!byte || *byte == vx::key::esc) {
      ended_ = true;
    } else if (*byte == 0) {
      const auto scan_code = keys_.read_byte();
      if (!scan_code) {
        ended_ = true;
      } else {
        act_on_extended_key(*scan_code);
      }
    }
    // Every other ordinary key is ignored.
  }
}

void Pager::act_on_extended_key(std::uint8_t scan_code) {
  switch (scan_code) {
    case vx::scan::down:
      one_more_line();
      break;
    case vx::scan::end:
      ended_ = true;
      break;
    case vx::scan::home:
      start();
      break;
    case vx::scan::page_down:
      if (end_flag_) {
        ended_ = true;
      } else {
        next_page();
      }
      break;
    case vx::scan::page_up:
      previous_page();
      break;
    default:
      break;
  }
}

void Pager::start() {
  end_flag_ = false;
  // With the flag cleared, show_page skips the erasure and writes the first page straight away.
  prompt_flag_ = false;
  std::fill(mono_memory_.begin(), mono_memory_.end(), 0);
  page_history_.clear();
  read_position_ = 0;
  next_page();
}

void Pager::next_page() {
  page_history_.push_back(read_position_);
  show_page();
}

// `width` must not exceed bytes_left(). A line of 78 characters and a CR makes two pieces, 78
// bytes and then the CR alone, and so counts as two lines.
std::size_t Pager::piece_end(std::size_t width) const {
  const auto first = document_.begin() + static_cast<std::ptrdiff_t>(read_position_);
  const auto last = first + static_cast<std::ptrdiff_t>(width);
  const auto cr = std::find(first, last, kCr);
  return static_cast<std::size_t>((cr == last ? last : cr + 1) - document_.begin());
}

void Pager::show_page() {
  if (end_flag_) {
    ended_ = true;
    return;
  }
  if (prompt_flag_) erase_prompt();
  line_counter_ = 0;
  const std::size_t page_start = read_position_;
  while (line_counter_ < kPageLines) {
    const std::size_t width = std::min(kSearchWidth, bytes_left());
    if (width == 0) {
      end_flag_ = true;
      break;
    }
    read_position_ = piece_end(width);
    // Leaving here also keeps the LF test below inside the document.
    if (bytes_left() == 0) {
      // The last piece is written but not counted.
      end_flag_ = true;
      break;
    }
    ++line_counter_;
    if (document_[read_position_] == kLf) {
      ++read_position_;
      // If this was the 23rd line, the loop does not come round again to notice the end.
      if (bytes_left() == 0) end_flag_ = true;
    }
  }
  write_document(page_start, read_position_);
  out_.write(as_bytes(kPrompt));
  prompt_flag_ = true;
}

// The prompt left the cursor in column 1, so the zeros cover its row from the start.
void Pager::erase_prompt() {
  prompt_flag_ = false;
  for (std::size_t i = 0; i < kEraseZeros; ++i) out_.write(kZero);
  out_.write(kReturn);
}

void Pager::one_more_line() {
  if (prompt_flag_) erase_prompt();
  if (end_flag_) {
    ended_ = true;
    return;
  }
  const std::size_t width = std::min(kSearchWidth, bytes_left());
  if (width == 0) {
    ended_ = true;
    return;
  }
  const std::size_t line_start = read_position_;
  read_position_ = piece_end(width);
  // The LF after the CR stays unread: it leads the next line or page.
  write_document(line_start, read_position_);
}

void Pager::previous_page() {
  if (page_history_.size() <= 2) {
    start();
    return;
  }
  // With starts 0, 1500 and 3000, this drops 3000 and reads from 1500, which stays on top because
  // show_page pushes nothing.
  page_history_.pop_back();
  read_position_ = page_history_.back();
  show_page();
}

void Pager::write_document(std::size_t from, std::size_t to) {
  out_.write(document_.subspan(from, to - from));
}

}  // namespace askdoc
