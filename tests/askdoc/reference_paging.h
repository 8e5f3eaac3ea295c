// The paging rules written out plainly, as the yardstick for the pager's output, and a builder
// for the bytes that a run of keys should produce.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace askdoc_test {

// Keys as DOS reads them from redirected input.
inline const std::string kPgDn{'\0', 'Q'};
inline const std::string kPgUp{'\0', 'I'};
inline const std::string kHome{'\0', 'G'};
inline const std::string kEnd{'\0', 'O'};
inline const std::string kDown{'\0', 'P'};
inline const std::string kF1{'\0', ';'};
inline const std::string kEsc{'\x1b'};

std::string repeat(const std::string& keys, int times);

inline const std::string kPrompt =
    "\r\n                   < Press  Home  PgDn  PgUp  Down Arrow  End >\r";
inline const std::string kErase = std::string(156, '\0') + "\r";

class ReferencePaging {
 public:
  explicit ReferencePaging(std::string document);

  struct Page {
    std::string bytes;
    std::size_t next = 0;  // where the following read starts
    bool at_end = false;   // the display reached the document end
    int counted_lines = 0;
  };
  // What a page display writes when it starts at `from`.
  Page page_at(std::size_t from) const;

  struct Line {
    std::string bytes;
    std::size_t next = 0;
  };
  // What a Down arrow writes when the read position is `from`; empty when no byte is left.
  std::optional<Line> line_at(std::size_t from) const;

  // The pages that PgDn reaches from the top, in order.
  const std::vector<Page>& pages() const { return pages_; }
  int page_count() const { return static_cast<int>(pages_.size()); }
  const std::string& document() const { return document_; }

 private:
  std::string document_;
  std::vector<Page> pages_;
};

// The output a run should give, put together step by step from the paging rules.
class Expected {
 public:
  explicit Expected(const ReferencePaging& paging) : paging_(paging) {}

  // Page n (from 1) as PgDn from the top reaches it; reading goes on after it.
  Expected& page(int n);
  // A page display from the current read position.
  Expected& page_here();
  Expected& prompt();
  Expected& erase();
  // One Down arrow's line from the current read position.
  Expected& line();
  bool line_left() const;

  const std::string& bytes() const { return bytes_; }

 private:
  const ReferencePaging& paging_;
  std::size_t position_ = 0;
  std::string bytes_;
};

// Lines "Line 001" and so on, with CR LF: those numbered `first` to `last`.
std::string numbered_lines(int first, int last);
inline std::string numbered_lines(int count) {
  return numbered_lines(1, count);
}

}  // namespace askdoc_test
