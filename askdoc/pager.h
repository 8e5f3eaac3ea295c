// The paging state and its operations over one document.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "askdoc/console.h"

namespace askdoc {

inline constexpr int kPageLines = 23;
inline constexpr std::size_t kSearchWidth = 78;
inline constexpr std::size_t kEraseZeros = 156;
inline constexpr std::size_t kMonoMemoryBytes = 32768;
// Room for the pages of a long document before the history has to grow.
inline constexpr std::size_t kHistoryEntries = 34;

// The prompt stands on its own row from column 20 and leaves the cursor in column 1.
inline constexpr std::string_view kPrompt =
    "\r\n                   < Press  Home  PgDn  PgUp  Down Arrow  End >\r";
static_assert(kPrompt.size() == 66);

class Pager {
 public:
  Pager(std::span<const std::uint8_t> document, Output& out, KeyInput& keys);

  // Shows the first page and follows the keys until the program ends.
  void run();

 private:
  void start();
  void next_page();
  void show_page();
  void erase_prompt();
  void one_more_line();
  void previous_page();
  void act_on_extended_key(std::uint8_t scan_code);

  std::size_t bytes_left() const { return document_.size() - read_position_; }
  // The end of the next piece: just past the first CR among the next `width` bytes, or past
  // all of them when none is a CR.
  std::size_t piece_end(std::size_t width) const;
  void write_document(std::size_t from, std::size_t to);

  std::span<const std::uint8_t> document_;
  Output& out_;
  KeyInput& keys_;

  bool end_flag_ = false;
  bool prompt_flag_ = false;
  int line_counter_ = 0;
  std::size_t read_position_ = 0;
  // Start of every page shown since the last start over; the top entry is the page on screen.
  // It grows with the document, so a PgUp always finds the page before.
  std::vector<std::size_t> page_history_;
  // Stands in for the PC's monochrome display memory, which the pager clears at every start.
  std::vector<std::uint8_t> mono_memory_;
  bool ended_ = false;
};

}  // namespace askdoc
