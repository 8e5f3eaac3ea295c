// The letters of temporary and kept-copy names: as many as asked, only from the alphabet, and
// every letter of it drawn.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "services/text/file_io.h"

namespace vx {
namespace {

TEST(RandomLetters, DrawsAsManyAsAskedFromEveryLetterOfTheAlphabet) {
  const std::string alphabets[] = {
      "x",
      "0123456789abcdef",
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
      "abc",  // 256 is no multiple of 3: the last byte values are drawn again
  };
  for (const std::string& alphabet : alphabets) {
    EXPECT_EQ(random_letters(alphabet, 0), "");
    // More than one draw of the random source's bytes.
    const std::string letters = random_letters(alphabet, 200 * alphabet.size());
    ASSERT_EQ(letters.size(), 200 * alphabet.size());
    std::map<char, size_t> counts;
    for (const char letter : letters) ++counts[letter];
    EXPECT_EQ(counts.size(), alphabet.size()) << alphabet;
    for (const auto& [letter, count] : counts) {
      EXPECT_NE(alphabet.find(letter), std::string::npos) << alphabet;
      // About 200 each; far fewer or more would be a letter favoured or left out.
      EXPECT_GT(count, 100u) << alphabet << " " << letter;
      EXPECT_LT(count, 320u) << alphabet << " " << letter;
    }
  }
  EXPECT_NE(random_letters("0123456789abcdef", 16), random_letters("0123456789abcdef", 16));
}

}  // namespace
}  // namespace vx
