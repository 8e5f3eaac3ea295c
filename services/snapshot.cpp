#include "services/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/code_page.h"
#include "services/picture/frame_picture.h"
#include "services/png_encoder.h"
#include "services/snapshot_file.h"

namespace vx {

namespace {

// Every hex digit of a snapshot (pixel values, cell colours, palette RGB) is upper case, so a
// script can compare strings without folding case.
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// A frame's counts as a safe size: a negative count is an empty screen.
int count(int value) {
  return std::max(value, 0);
}

// The cell as the adapter shows it: sixteen foregrounds, eight backgrounds. A cell missing from
// a short cell vector reads as a blank.
TextCell shown_cell(const Frame& frame, int row, int column) {
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(count(frame.columns)) +
                       static_cast<size_t>(column);
  TextCell cell = index < frame.cells.size() ? frame.cells[index] : TextCell{};
  cell.fg &= 0x0F;
  cell.bg &= 0x07;
  return cell;
}

// A pixel value as shown: one of the sixteen palette entries. Missing pixels read as 0.
uint8_t shown_pixel(const Frame& frame, int x, int y) {
  const size_t index =
      static_cast<size_t>(y) * static_cast<size_t>(count(frame.width_px)) + static_cast<size_t>(x);
  return index < frame.pixels.size() ? static_cast<uint8_t>(frame.pixels[index] & 0x0F) : 0;
}

void append_hex_byte(std::string& out, uint8_t value) {
  out += kHexDigits[value >> 4];
  out += kHexDigits[value & 0x0F];
}

// UTF-8 text as the body of a JSON string.
void append_json_escaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      append_hex_byte(out, byte);
    } else {
      out += c;
    }
  }
}

void append_number(std::string& out, std::string_view key, int value) {
  out += "  \"";
  out += key;
  out += "\": " + std::to_string(value) + ",\n";
}

// One key holding an array of strings, one element a line; `last` ends the object.
void append_strings(std::string& out, std::string_view key, const std::vector<std::string>& items,
                    bool last) {
  out += "  \"";
  out += key;
  out += "\": [";
  for (size_t i = 0; i < items.size(); ++i) {
    out += i == 0 ? "\n    \"" : ",\n    \"";
    append_json_escaped(out, items[i]);
    out += '"';
  }
  out += items.empty() ? "]" : "\n  ]";
  out += last ? "\n" : ",\n";
}

void append_text_screen(std::string& out, const Frame& frame) {
  const int rows = count(frame.rows);
  const int columns = count(frame.columns);
  std::vector<std::string> text(static_cast<size_t>(rows));
  std::vector<std::string> fg(text.size()), bg(text.size()), blink(text.size());
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<size_t>(row);
    for (int column = 0; column < columns; ++column) {
      const TextCell cell = shown_cell(frame, row, column);
      append_cp437_utf8(text[r], cell.ch);
      fg[r] += kHexDigits[cell.fg];
      bg[r] += kHexDigits[cell.bg];
      blink[r] += cell.blink ? '1' : '0';
    }
  }
  append_strings(out, "text", text, false);
  append_strings(out, "fg", fg, false);
  append_strings(out, "bg", bg, false);
  append_strings(out, "blink", blink, true);
}

void append_graphics_screen(std::string& out, const Frame& frame) {
  std::vector<std::string> palette;
  for (int value = 0; value < std::clamp(frame.colours, 0, 16); ++value) {
    const Rgb& rgb = frame.palette[static_cast<size_t>(value)];
    std::string entry;
    append_hex_byte(entry, rgb.r);
    append_hex_byte(entry, rgb.g);
    append_hex_byte(entry, rgb.b);
    palette.push_back(entry);
  }
  std::vector<std::string> pixels(static_cast<size_t>(count(frame.height_px)));
  for (int y = 0; y < count(frame.height_px); ++y)
    for (int x = 0; x < count(frame.width_px); ++x)
      pixels[static_cast<size_t>(y)] += kHexDigits[shown_pixel(frame, x, y)];
  append_strings(out, "palette", palette, false);
  append_strings(out, "pixels", pixels, true);
}

// Writes the whole file and closes it; a file left half-written is removed so that no reader
// takes it for a snapshot.
bool write_file(const std::string& path, const void* data, size_t size) {
  std::FILE* file = open_snapshot_file(path);
  if (file == nullptr) return false;
  bool ok = std::fwrite(data, 1, size, file) == size;
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  std::error_code error;
  if (!ok && std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);
  return ok;
}

}  // namespace

std::string snapshot_json(const Frame& frame) {
  std::string out = "{\n";
  append_number(out, "mode", frame.mode);
  append_number(out, "width", frame.is_text() ? count(frame.columns) : count(frame.width_px));
  append_number(out, "height", frame.is_text() ? count(frame.rows) : count(frame.height_px));
  out += "  \"cursor\": [" + std::to_string(frame.cursor_row) + ", " +
         std::to_string(frame.cursor_column) + "],\n";
  if (frame.is_text())
    append_text_screen(out, frame);
  else
    append_graphics_screen(out, frame);
  out += "}\n";
  return out;
}

// Blinking cells are drawn in their visible phase, foreground showing, and the cursor not at all.
bool write_snapshot_png(const Frame& frame, const std::string& path) {
  const picture::Pixels image = picture::draw_picture(frame, picture::kSteadyPhase,
                                                      picture::Format::rgb);
  if (image.size.width_px == 0 || image.size.height_px == 0) return false;
  const std::optional<std::vector<uint8_t>> encoded =
      encode_png_rgb(image.bytes, image.size.width_px, image.size.height_px);
  return encoded && write_file(path, encoded->data(), encoded->size());
}

bool write_snapshot(const Frame& frame, const std::string& prefix) {
  const std::string json = snapshot_json(frame);
  const bool json_ok = write_file(prefix + ".json", json.data(), json.size());
  const bool png_ok = write_snapshot_png(frame, prefix + ".png");
  return json_ok && png_ok;
}

}  // namespace vx
