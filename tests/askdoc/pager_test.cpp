// The pager over documents of the tests' own, through its in-memory console.
#include "askdoc/pager.h"

#include <gtest/gtest.h>

#include "tests/askdoc/key_scripts.h"
#include "tests/askdoc/memory_console.h"
#include "tests/askdoc/reference_paging.h"

namespace askdoc_test {
namespace {

using namespace std::string_literals;

struct PagerRun {
  std::string output;
  std::vector<std::string> writes;
  std::size_t unread_keys = 0;
};

PagerRun run_pager(const std::string& document, const std::string& keys) {
  RecordingOutput out;
  StringKeys input(keys);
  askdoc::Pager(as_document(document), out, input).run();
  return {out.all(), out.writes, input.unread()};
}

// 30 lines with long ones: lines 3, 7, 12, 20 and 26 count as two pieces each (78, 80, 79, 79
// and 80 characters), line 15 with 77 characters as one, lines 1 and 28 are empty.
std::string small_line(int n) {
  const int lengths[] = {0,  0,  20, 78, 20, 20, 20, 80, 20, 20, 20, 20, 79, 20, 20, 77,
                         20, 20, 20, 20, 79, 20, 20, 20, 20, 20, 80, 20, 0,  20, 20};
  const int length = lengths[n];
  if (length == 0) return "";
  std::string text = "Line " + std::to_string(n) + " ";
  while (static_cast<int>(text.size()) < length) text += static_cast<char>('a' + text.size() % 26);
  return text;
}

std::string small_lines(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) text += small_line(n) + "\r\n";
  return text;
}

const std::string kSmall = small_lines(1, 30);

TEST(SmallDocument, PagesAsCountedByHand) {
  // Lines 1 to 19 are 22 pieces, so page 1 ends after the first 78 characters of line 20 and
  // page 2 begins with the rest of that line.
  const std::string page1 = small_lines(1, 19) + small_line(20).substr(0, 78);
  const std::string page2 = small_line(20).substr(78) + "\r\n" + small_lines(21, 30);
  ASSERT_EQ(page1 + page2, kSmall);

  const ReferencePaging paging(kSmall);
  ASSERT_EQ(paging.page_count(), 2);
  EXPECT_EQ(paging.pages()[0].bytes, page1);
  EXPECT_EQ(paging.pages()[0].counted_lines, 23);
  EXPECT_EQ(paging.pages()[1].bytes, page2);
  EXPECT_EQ(paging.pages()[1].counted_lines, 12);

  EXPECT_EQ(run_pager(kSmall, kPgDn + kPgDn + kHome).output,
            page1 + kPrompt + kErase + page2 + kPrompt);
}

TEST(SmallDocument, DownArrowsLeaveTheLfForTheNextLine) {
  // After page 1 the rest of line 20 is one character and its CR; every later Down arrow
  // writes the LF left over, a line and its CR.
  const std::string line20 = small_line(20);
  const std::string expected = small_lines(1, 19) + line20.substr(0, 78) + kPrompt + kErase +
                               line20.substr(78) + "\r" + "\n" + small_line(21) + "\r" + "\n" +
                               small_line(22) + "\r" + "\n" + small_lines(23, 30) + kPrompt;
  EXPECT_EQ(run_pager(kSmall, repeat(kDown, 3) + kPgDn + kEsc).output, expected);
}

TEST(Paging, ALineOf77AfterThePendingLfCountsTwice) {
  // Line 25 has 77 characters: one piece when a page reaches it after its LF. After a Down
  // arrow the page starts with the LF left over, and the LF and the 77 characters fill the
  // search width without a CR, so the line counts as two pieces and the page ends a line early.
  const std::string x77(77, 'x');
  const std::string document = numbered_lines(24) + x77 + "\r\n" + numbered_lines(26, 60);
  EXPECT_EQ(run_pager(document, kDown + kPgDn + kEsc).output,
            numbered_lines(23) + kPrompt + kErase + "Line 024\r" + "\n" + x77 + "\r\n" +
                numbered_lines(26, 46) + kPrompt);
}

// 900 short lines: page n holds lines 23n - 22 to 23n, and page 40 the last three.
const std::string kTall = numbered_lines(900);

std::string tall_page(int n) {
  return numbered_lines(23 * n - 22, std::min(23 * n, 900));
}

TEST(TallDocument, PagesAsCountedByHand) {
  const ReferencePaging paging(kTall);
  ASSERT_EQ(paging.page_count(), 40);
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(paging.pages()[n - 1].bytes, tall_page(n)) << n;
  EXPECT_EQ(paging.pages()[39].counted_lines, 3);
}

TEST(TallDocument, HistoryKeepsEveryPageBeyondItsFirstSize) {
  // 38 pages on the history, more than it holds at first; PgUp still finds each page before.
  std::string expected = tall_page(1) + kPrompt;
  for (int n = 2; n <= 38; ++n) expected += kErase + tall_page(n) + kPrompt;
  for (int n = 37; n >= 35; --n) expected += kErase + tall_page(n) + kPrompt;
  EXPECT_EQ(run_pager(kTall, repeat(kPgDn, 37) + repeat(kPgUp, 3) + kEsc).output, expected);
}

TEST(Writes, PageInOneWritePromptInOneEachErasureByteInItsOwn) {
  const PagerRun run = run_pager(kTall, kPgDn + kDown + kEsc);
  std::vector<std::string> expected = {tall_page(1), kPrompt};
  for (int i = 0; i < 156; ++i) expected.push_back("\0"s);
  expected.push_back("\r");
  expected.push_back(tall_page(2));
  expected.push_back(kPrompt);
  for (int i = 0; i < 156; ++i) expected.push_back("\0"s);
  expected.push_back("\r");
  expected.push_back("Line 047\r");
  EXPECT_EQ(run.writes, expected);
}

TEST(Keys, NothingIsReadAfterTheProgramEnds) {
  for (const std::string& ending : {kEsc, kEnd}) {
    EXPECT_EQ(run_pager(kTall, ending + "more keys").unread_keys, 9u);
  }
}

struct DocumentCase {
  const char* name;
  std::string text;
};

class KeyScriptsOnDocuments : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(KeyScriptsOnDocuments, OutputIsWhatThePagingRulesGive) {
  const ReferencePaging paging(GetParam().text);
  for (const KeyScript& script : key_scripts(paging)) {
    EXPECT_EQ(run_pager(GetParam().text, script.keys).output, script.expected) << script.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, KeyScriptsOnDocuments,
    ::testing::Values(DocumentCase{"small", kSmall}, DocumentCase{"tall", kTall},
                      DocumentCase{"two_full_pages", numbered_lines(46)}, DocumentCase{"empty", ""},
                      DocumentCase{"no_final_line_end", "first\r\nlast"},
                      DocumentCase{"one_line_without_cr", std::string(500, 'x')},
                      DocumentCase{"lf_without_cr",
                                   numbered_lines(30) + "\n\n\n" + numbered_lines(60)},
                      DocumentCase{"blank_lines", repeat("\r\n", 200)},
                      DocumentCase{"long_lines", repeat(std::string(80, 'y') + "\r\n", 100)}),
    [](const ::testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

}  // namespace
}  // namespace askdoc_test
