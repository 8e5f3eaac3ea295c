// The shipped help document: its form and the pages it gives.
#include "askdoc/help_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/askdoc/reference_paging.h"

namespace askdoc_test {
namespace {

std::string help_text() {
  const auto bytes = askdoc::help_document();
  return {bytes.begin(), bytes.end()};
}

std::vector<std::string> help_lines() {
  const std::string text = help_text();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

bool all_asterisks(const std::string& line) {
  return !line.empty() && line.find_first_not_of('*') == std::string::npos;
}

TEST(HelpDocument, IsTheFileItWasBuiltFrom) {
  std::ifstream file(ASKDOC_HELP_SOURCE, std::ios::binary);
  ASSERT_TRUE(file) << ASKDOC_HELP_SOURCE;
  const std::string source{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(help_text(), source);
}

TEST(HelpDocument, IsPlainAsciiWithCrLfAfterEveryLine) {
  const std::string text = help_text();
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "CR without LF at " << i;
    } else if (c == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "LF without CR at " << i;
    } else {
      ASSERT_TRUE(c >= 32 && c < 127) << "byte " << int{c} << " at " << i;
    }
  }
}

// The pager searches 78 bytes for a line's CR, so a line of 78 or more characters would be
// counted as a line and a stub, and the page would come out shorter than it was laid out.
TEST(HelpDocument, EveryLineIsOneLineOfThePager) {
  const std::vector<std::string> lines = help_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "") << "the first line is empty";
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_LE(lines[i].size(), 77u) << "line " << i + 1;
}

TEST(HelpDocument, SectionsAreClosedByLinesOfAsterisks) {
  const std::vector<std::string> lines = help_lines();
  std::vector<std::size_t> closers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (all_asterisks(lines[i])) closers.push_back(i);
  }
  ASSERT_GE(closers.size(), 3u) << "an introduction, sections and a disclaimer";
  EXPECT_EQ(closers.back(), lines.size() - 1) << "the disclaimer closes the document";
  EXPECT_EQ(lines[closers.back()].size(), 75u);
  for (std::size_t k = 0; k + 1 < closers.size(); ++k) {
    EXPECT_EQ(lines[closers[k]].size(), 76u) << "line " << closers[k] + 1;
    const std::size_t from = k == 0 ? 0 : closers[k - 1] + 1;
    bool has_text = false;
    for (std::size_t i = from; i < closers[k]; ++i) has_text = has_text || !lines[i].empty();
    EXPECT_TRUE(has_text) << "empty section before line " << closers[k] + 1;
  }
}

std::vector<std::string> page_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = bytes.front() == '\n' ? 1 : 0;  // the LF left over from the last page
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// Each page that PgDn shows is whole: it is full, it ends between paragraphs (on an empty line
// or a section's closing asterisks), and the next one opens with a question or says that it
// goes on with the answer before.
TEST(HelpDocument, PagesTurnBetweenParagraphsAndOpenWithAQuestion) {
  const ReferencePaging paging(help_text());
  const auto& pages = paging.pages();
  ASSERT_GE(pages.size(), 2u);
  for (std::size_t n = 0; n < pages.size(); ++n) {
    const std::vector<std::string> lines = page_lines(pages[n].bytes);
    ASSERT_FALSE(lines.empty()) << "page " << n + 1;
    if (n + 1 < pages.size()) {
      EXPECT_EQ(pages[n].counted_lines, 23) << "page " << n + 1;
      const std::string& last = lines.back();
      EXPECT_TRUE(last.empty() || all_asterisks(last))
          << "page " << n + 1 << " ends inside a paragraph: \"" << last << "\"";
    }
    if (n > 0) {
      const std::string& first = lines.front();
      EXPECT_TRUE(first.rfind("Q: ", 0) == 0 || first.rfind("A (continued): ", 0) == 0)
          << "page " << n + 1 << " opens with \"" << first << "\"";
    }
  }
}

}  // namespace
}  // namespace askdoc_test
