// Terminal key sequences, decoded by libtermkey, as the PC key codes the pager reads.
#include "pc_keys.h"

#include <gtest/gtest.h>
#include <termkey.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace askdoc {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PcKey.
// int{} makes the code print as a number, not as a character.
void PrintTo(const PcKey& key, std::ostream* os) {
  *os << (key.extended ? "extended " : "character ") << int{key.code};
}
}  // namespace askdoc

namespace askdoc_test {
namespace {

using askdoc::PcKey;

// Lets unique_ptr free the instance on each way out of decode.
struct Destroy {
  void operator()(TermKey* termkey) const { termkey_destroy(termkey); }
};

// The PC keys that `bytes` give on the terminal `term`, a lone Esc included.
std::vector<PcKey> decode(const char* term, const std::string& bytes) {
  // An abstract instance has no file descriptor; it sees only the bytes pushed into it. NOTERMIOS
  // leaves terminal modes alone, and CONVERTKP turns keypad keys into their ordinary counterparts.
  std::unique_ptr<TermKey, Destroy> termkey(
      termkey_new_abstract(term, TERMKEY_FLAG_NOTERMIOS | TERMKEY_FLAG_CONVERTKP));
  // An empty list fails the comparison, since each expected list in these tests has at least one
  // key.
  if (!termkey) return {};
  termkey_push_bytes(termkey.get(), bytes.data(), bytes.size());
  std::vector<PcKey> keys;
  TermKeyKey key{};
  // NONE means that the buffer is used up, which is the normal way out.
  for (TermKeyResult result; (result = termkey_getkey(termkey.get(), &key)) != TERMKEY_RES_NONE;) {
    // AGAIN means that the bytes left could be the start of a longer sequence. No more will come
    // here, so the forced call takes them as they stand: a single 0x1B becomes Esc without a real
    // wait.
    if (result == TERMKEY_RES_AGAIN) result = termkey_getkey_force(termkey.get(), &key);
    // A result that is still not a key ends the decoding; the keys found before it are returned,
    // so a failure shows how far it got.
    if (result != TERMKEY_RES_KEY) break;
    // A key for which pc_key gives no value is left out, and shows up as a list that is too short.
    if (auto pc = askdoc::pc_key(key)) keys.push_back(*pc);
  }
  return keys;
}

// The flag marks an extended key and the number is its scan code. The codes are the letters that
// the key scripts put after NUL: 0x51 is 'Q', PgDn.
constexpr PcKey kHome{true, 0x47};
constexpr PcKey kEnd{true, 0x4F};
constexpr PcKey kPgUp{true, 0x49};
constexpr PcKey kPgDn{true, 0x51};
constexpr PcKey kDown{true, 0x50};

// The terminal name also becomes the test's name, so no two cases may share it; the description
// appears only when a case fails.
struct SequenceCase {
  const char* term;
  const char* what;
  std::string bytes;
  std::vector<PcKey> expected;
};

class PagerKeySequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(PagerKeySequences, DecodeToThePcScanCodes) {
  EXPECT_EQ(decode(GetParam().term, GetParam().bytes), GetParam().expected) << GetParam().what;
}

// Home, End, PgUp, PgDn and Down in the forms these terminals send, with the cursor keys in
// normal and in application mode.
INSTANTIATE_TEST_SUITE_P(
    Terminals, PagerKeySequences,
    ::testing::Values(SequenceCase{"xterm",
                                   "CSI and SS3 forms",
                                   "\x1b[H\x1bOH\x1b[F\x1bOF\x1b[5~\x1b[6~\x1b[B\x1bOB",
                                   {kHome, kHome, kEnd, kEnd, kPgUp, kPgDn, kDown, kDown}},
                      SequenceCase{"vt220",
                                   "Find and Select",
                                   "\x1b[1~\x1b[4~\x1b[5~\x1b[6~\x1b[B\x1bOB",
                                   {kHome, kEnd, kPgUp, kPgDn, kDown, kDown}},
                      SequenceCase{"rxvt",
                                   "rxvt forms",
                                   "\x1b[7~\x1b[8~\x1b[5~\x1b[6~\x1b[B\x1bOB",
                                   {kHome, kEnd, kPgUp, kPgDn, kDown, kDown}},
                      SequenceCase{"linux",
                                   "Linux console",
                                   "\x1b[1~\x1b[4~\x1b[5~\x1b[6~\x1b[B",
                                   {kHome, kEnd, kPgUp, kPgDn, kDown}},
                      SequenceCase{"screen",
                                   "tmux as screen",
                                   "\x1b[1~\x1b[4~\x1b[5~\x1b[6~\x1bOB\x1b[B",
                                   {kHome, kEnd, kPgUp, kPgDn, kDown, kDown}},
                      SequenceCase{"tmux-256color",
                                   "tmux",
                                   "\x1b[1~\x1b[4~\x1b[5~\x1b[6~\x1bOB\x1b[B",
                                   {kHome, kEnd, kPgUp, kPgDn, kDown, kDown}},
                      SequenceCase{"no-such-terminal",
                                   "without terminfo",
                                   "\x1b[1~\x1b[4~\x1b[6~\x1b[B",
                                   {kHome, kEnd, kPgDn, kDown}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) {
      // Test names may hold only letters, digits and underscores, so "tmux-256color" becomes
      // "tmux_256color".
      std::string name = info.param.term;
      for (char& c : name) {
        // The cast is needed because isalnum is undefined for negative values other than EOF.
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// Two bytes change meaning on the way: DEL, 0x7F, must come out as 8, the PC's Backspace, and
// Ctrl+C stays 3.
TEST(PcKeys, OrdinaryKeysArriveAsTheirCharacters) {
  const std::vector<PcKey> keys = decode("xterm", std::string("aZ5 \r\t\x7f\x03", 8));
  const std::vector<PcKey> expected = {{false, 'a'}, {false, 'Z'}, {false, '5'}, {false, ' '},
                                       {false, 13},  {false, 9},   {false, 8},   {false, 3}};
  EXPECT_EQ(keys, expected);
}

TEST(PcKeys, ALoneEscIsEscAfterTheWait) {
  EXPECT_EQ(decode("xterm", "\x1b"), (std::vector<PcKey>{{false, 27}}));
}

// The length 13 is 3 + 3 + 6 + 1 bytes; without it the string would stop before the NUL. Ctrl+PgDn
// must give 0x76, not the 0x51 of plain PgDn, or it would turn the page.
TEST(PcKeys, OtherKeysGetTheirOwnCodesSoThePagerIgnoresThem) {
  // F1, Up, Ctrl+PgDn, and NUL (Ctrl+@), which the PC gives as an extended key of its own.
  const std::vector<PcKey> keys = decode("xterm", std::string("\x1bOP\x1b[A\x1b[6;5~\0", 13));
  const std::vector<PcKey> expected = {{true, 0x3B}, {true, 0x48}, {true, 0x76}, {true, 0x03}};
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace askdoc_test
