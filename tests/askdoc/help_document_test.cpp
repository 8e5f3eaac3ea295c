// The shipped help document: its form and the pages it gives.
#include "help_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reference_paging.h"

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

TEST(HelpDocument, LinesFitTheScreenAndSomeTakeTwoPieces) {
  const std::vector<std::string> lines = help_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "") << "the first line is empty";
  int long_lines = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 80u) << "line " << i + 1;
    if (lines[i].size() >= 78) ++long_lines;
  }
  EXPECT_GT(long_lines, 0) << "no line of 78 to 80 characters shows the two-piece rule";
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

TEST(HelpDocument, GivesTenPagesOfWhichTheLastHasThreeLines) {
  const ReferencePaging paging(help_text());
  ASSERT_EQ(paging.page_count(), 10);
  for (int n = 0; n < 9; ++n) EXPECT_EQ(paging.pages()[n].counted_lines, 23) << "page " << n + 1;
  EXPECT_EQ(paging.pages()[9].counted_lines, 3);
}

}  // namespace
}  // namespace askdoc_test
