// The headless key scripts: characters, extended keys, pointer events, and scripts that end
// inside an event.
#include "services/hosts/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

std::vector<Event> decode_all(const std::string& script, size_t* left = nullptr) {
  std::span<const uint8_t> rest(reinterpret_cast<const uint8_t*>(script.data()), script.size());
  std::vector<Event> events;
  while (std::optional<ScriptEvent> decoded = decode_script_event(rest)) {
    events.push_back(decoded->event);
    rest = rest.subspan(decoded->length);
  }
  if (left) *left = rest.size();
  return events;
}

using namespace std::string_literals;

TEST(KeyScript, DecodesKeysExtendedKeysAndPointerEvents) {
  const struct {
    std::string script;
    std::vector<Event> events;
    size_t left;
  } cases[] = {
      {"3\r", {Key{'3', 0}, Key{13, 0}}, 0},
      {"\0H\0M"s, {Key{0, 72}, Key{0, 77}}, 0},
      // Every scan code but 255 stays an extended key, 0 included.
      {"\0\0\0\xFE"s, {Key{0, 0}, Key{0, 254}}, 0},
      {"\0\xFF\x34\x12\x78\x01\x01"s, {Pointer{0x1234, 0x178, kLeftButton}}, 0},
      {"x\0\xFF\x10\0\x20\0\x02y"s, {Key{'x', 0}, Pointer{16, 32, kRightButton}, Key{'y', 0}}, 0},
      // A script that ends inside an event leaves it undecoded.
      {"a\0"s, {Key{'a', 0}}, 1},
      {"\0\xFF\x10\0\x20\0"s, {}, 6},
  };
  for (const auto& c : cases) {
    size_t left = 0;
    EXPECT_EQ(decode_all(c.script, &left), c.events) << testing::PrintToString(c.script);
    EXPECT_EQ(left, c.left) << testing::PrintToString(c.script);
  }
}

TEST(KeyScript, APointerEventWrittenOutReadsBack) {
  for (const Pointer& p : {Pointer{0, 0, 0}, Pointer{639, 349, kLeftButton},
                           Pointer{0xFFFF, 0x100, kLeftButton | kRightButton}}) {
    EXPECT_EQ(decode_all(pointer_script(p)), std::vector<Event>{p});
  }
}

}  // namespace
}  // namespace vx
