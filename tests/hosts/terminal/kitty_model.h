// A terminal that understands the kitty graphics commands the host sends, for the tests: it
// decodes each command (chunks joined, base64, zlib), keeps the images and their placements,
// and tells what the screen shows. Anything malformed fails the test.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vx::term::test {

// One whole command after its chunks are joined: the keys and cursor row are those of the first
// chunk, and the pixels are filled in only for a=T.
struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::vector<uint8_t> pixels;  // inflated
  int cursor_row = 0;           // where the cursor stood, from 1
  int number(const std::string& key, int fallback = -1) const {
    auto it = keys.find(key);
    return it == keys.end() ? fallback : std::stoi(it->second);
  }
};

// Collects six bits per character and emits a byte as soon as eight are there. For "TW", 19 and 22
// give 19 << 6 | 22 = 1238; of these 12 bits the upper 8 are 77, 'M', and 4 wait. Old bits shifted
// out of group do no harm, as the cast keeps only the low byte.
inline std::vector<uint8_t> from_base64(const std::string& text) {
  std::vector<uint8_t> out;
  uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = std::strchr(table, c);
    // strchr also finds the table's terminating zero, so a zero byte needs its own test.
    EXPECT_TRUE(at != nullptr && c != 0) << "not base64: " << c;
    if (!at) return {};
    group = group << 6 | static_cast<uint32_t>(at - table);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(group >> bits));
    }
  }
  return out;
}

inline std::vector<uint8_t> inflated(const std::vector<uint8_t>& data, size_t size) {
  // The spare byte lets data that is one byte too long show up as a wrong size in the caller;
  // anything longer fails in uncompress.
  std::vector<uint8_t> out(size + 1);
  uLongf length = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &length, data.data(), static_cast<uLong>(data.size())), Z_OK);
  out.resize(length);
  return out;
}

// The kitty commands in out, in order, with the cursor row that CUP sequences set before each.
inline std::vector<KittyCommand> kitty_commands(const std::string& out) {
  std::vector<KittyCommand> commands;
  KittyCommand pending;
  std::string payload;
  bool chunked = false;
  int cursor_row = 0;
  for (size_t at = 0; at < out.size();) {
    if (out.compare(at, 2, "\033[") == 0) {
      const size_t end = out.find_first_of("ABCDHJKm", at + 2);
      // atoi stops at the semicolon, so "\033[3;1H" gives row 3; a bare "\033[H" means row 1.
      if (end != std::string::npos && out[end] == 'H')
        cursor_row = end == at + 2 ? 1 : std::atoi(out.c_str() + at + 2);
      at = end == std::string::npos ? out.size() : end + 1;
      continue;
    }
    if (out.compare(at, 3, "\033_G") != 0) {
      ++at;
      continue;
    }
    const size_t end = out.find("\033\\", at);
    EXPECT_NE(end, std::string::npos) << "unterminated command";
    // EXPECT_NE does not stop the function, and npos + 2 would wrap round to 1 and start the scan
    // over.
    if (end == std::string::npos) break;
    const std::string body = out.substr(at + 3, end - at - 3);
    at = end + 2;
    const size_t semi = body.find(';');
    const std::string control = body.substr(0, semi);
    KittyCommand command;
    for (size_t k = 0; k < control.size();) {
      size_t comma = control.find(',', k);
      if (comma == std::string::npos) comma = control.size();
      const std::string pair = control.substr(k, comma - k);
      const size_t eq = pair.find('=');
      EXPECT_NE(eq, std::string::npos) << "key without value: " << pair;
      if (eq != std::string::npos) command.keys[pair.substr(0, eq)] = pair.substr(eq + 1);
      k = comma + 1;
    }
    const std::string data = semi == std::string::npos ? "" : body.substr(semi + 1);
    EXPECT_LE(data.size(), 4096u) << "a chunk longer than the protocol allows";
    if (chunked) {
      EXPECT_EQ(command.keys.size(), 1u) << "a later chunk with more than m: " << control;
      payload += data;
    } else {
      pending = command;
      pending.cursor_row = cursor_row;
      payload = data;
    }
    chunked = command.number("m", 0) == 1;
    if (chunked) continue;
    // The [] lookup adds an empty "a" where the key is missing, so apply() reports an unexpected
    // action instead of throwing from at().
    if (pending.keys["a"] == "T") {
      EXPECT_EQ(pending.keys["f"], "24");
      EXPECT_EQ(pending.keys["o"], "z");
      // Three bytes per pixel: 640 x 400 pixels must inflate to 768,000 bytes.
      const size_t size = static_cast<size_t>(pending.number("s")) * pending.number("v") * 3;
      pending.pixels = inflated(from_base64(payload), size);
      EXPECT_EQ(pending.pixels.size(), size);
    }
    if (pending.keys.count("i")) {
      EXPECT_EQ(pending.keys["q"], "2") << "a command that is answered";
    }
    commands.push_back(pending);
  }
  EXPECT_FALSE(chunked) << "the last chunk is missing";
  return commands;
}

// The images and placements that the commands leave, and what the screen shows of them.
class KittyScreen {
 public:
  void apply(const std::string& out) {
    for (const KittyCommand& c : kitty_commands(out)) apply(c);
  }

  // The RGB pixel of the screen at (x, y) in pixels of cell_height-high rows, or -1 where no
  // image shows.
  long pixel(int x, int y, int cell_height) const {
    // The highest z wins; at equal z the lowest id stays on top, because the map runs in id order.
    // With cells 16 pixels high, a placement at row 3 with 2 rows covers y 32 to 63.
    const Placed* top = nullptr;
    int top_id = 0;
    for (const auto& [id, placed] : placed_) {
      const int row0 = (placed.row - 1) * cell_height;
      if (y < row0 || y >= row0 + placed.rows * cell_height) continue;
      if (!top || placed.z > top->z) {
        top = &placed;
        top_id = id;
      }
    }
    if (!top) return -1;
    const Image& image = images_.at(top_id);
    // Images are not scaled here: one image pixel is one screen pixel, so an image smaller than
    // its cells leaves -1 at the edge, even if another image lies below.
    const int iy = y - (top->row - 1) * cell_height;
    if (x >= image.width || iy >= image.height) return -1;
    const uint8_t* p = &image.rgb[(static_cast<size_t>(iy) * image.width + x) * 3];
    return p[0] << 16 | p[1] << 8 | p[2];
  }
  size_t images() const { return images_.size(); }
  size_t placements() const { return placed_.size(); }

 private:
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
  };
  struct Placed {
    int row = 0;
    int rows = 0;
    int z = 0;
  };

  void apply(const KittyCommand& c) {
    const std::string action = c.keys.at("a");
    const int id = c.number("i", 0);
    if (action == "T" || action == "p") {
      // With p always 1 an image has at most one placement, which is why placed_ is keyed by the
      // image id alone and a new placement replaces the old.
      EXPECT_EQ(c.number("p"), 1);
      EXPECT_EQ(c.number("C"), 1) << "the cursor would move";
      if (action == "T") images_[id] = Image{c.number("s"), c.number("v"), c.pixels};
      EXPECT_TRUE(images_.count(id)) << "placing image " << id << ", never sent";
      placed_[id] = Placed{c.cursor_row, c.number("r"), c.number("z")};
    } else if (action == "d") {
      const std::string what = c.keys.at("d");
      if (what == "A") {
        // Every placement, and the images that had one.
        for (const auto& [placed_id, placed] : placed_) images_.erase(placed_id);
        placed_.clear();
      } else if (what == "i" || what == "I") {
        placed_.erase(id);
        if (what == "I") images_.erase(id);
      } else {
        ADD_FAILURE() << "unexpected delete " << what;
      }
    } else {
      ADD_FAILURE() << "unexpected action " << action;
    }
  }

  // May hold images that are not placed. Each id in placed_ must also be here, since pixel() looks
  // it up with at(), which throws otherwise.
  std::map<int, Image> images_;
  std::map<int, Placed> placed_;
};

}  // namespace vx::term::test
