#include "editor/pattern_command.h"

#include "editor/freebasic_pattern.h"
#include "editor/paint_check.h"
#include "editor/pattern_file.h"
#include "editor/pattern_lines.h"
#include "editor/pattern_picture.h"
#include "editor/pattern_tile.h"
#include "editor/text_file.h"
#include "services/graphics/modes.h"
#if VEXTRA_HAVE_PNG
#include "services/png_encoder.h"
#endif

namespace editor {
namespace {

constexpr size_t kNumbersPerDataLine = 16;

PatternOutput failed(const ProgramOptions& program, const std::string& what, int status) {
  return {{}, std::string(program.name) + ": " + printable(what), status};
}

std::string number_text(unsigned char byte, bool hexadecimal) {
  if (!hexadecimal) return std::to_string(byte);
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("&H") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// The lines with a line end each, as the editors save them.
std::string as_file(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

PatternCodeOptions code_options(const PatternRequest& request) {
  PatternCodeOptions options;
  options.variable = request.variable;
  if (request.first_number) options.numbers = LineNumbers{*request.first_number, request.number_step};
  options.hexadecimal = request.hexadecimal;
  return options;
}

// Whether numbered lines stay within BASIC's line numbers.
bool numbers_fit(const PatternRequest& request, size_t lines) {
  if (!request.first_number || lines == 0) return true;
  return *request.first_number + static_cast<long long>(lines - 1) * request.number_step <=
         kLastLineNumber;
}

}  // namespace

std::vector<std::string> data_lines(const std::string& tile, const PatternRequest& request) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < tile.size(); at += kNumbersPerDataLine) {
    std::string line = "DATA ";
    for (size_t i = at; i < tile.size() && i < at + kNumbersPerDataLine; ++i) {
      if (i > at) line += ", ";
      line += number_text(static_cast<unsigned char>(tile[i]), request.hexadecimal);
    }
    lines.push_back(line);
  }
  // The loop's own variables take the pattern variable's name, so that they leave the
  // program's I and B alone.
  const std::string& v = request.variable;
  const std::string base = v.substr(0, v.size() - 1);
  if (request.first_number) lines.push_back("RESTORE " + std::to_string(*request.first_number));
  lines.push_back(v + " = \"\"");
  lines.push_back("FOR " + base + ".I = 1 TO " + std::to_string(tile.size()) + ": READ " + base +
                  ".B: " + v + " = " + v + " + CHR$(" + base + ".B): NEXT " + base + ".I");
  if (request.first_number) {
    for (size_t i = 0; i < lines.size(); ++i)
      lines[i] = std::to_string(*request.first_number + static_cast<long long>(i) * request.number_step) +
                 " " + lines[i];
  }
  return lines;
}

PatternOutput pattern_output(const ProgramOptions& program, const PatternRequest& request,
                             const std::string* file_text) {
  const vx::gfx::ModeInfo& mode = *vx::gfx::find_mode(request.mode);
  const vx::gfx::TileLayout layout = mode.tile_layout;
  int most_rows = 16;
  for (const ModeChoice& choice : program.modes)
    if (choice.mode == request.mode) most_rows = choice.most_rows;

  const std::string name = request.file == "-" ? "standard input" : request.file;
  vx::OrWhyNot<std::string> file = file_text ? vx::OrWhyNot<std::string>(*file_text)
                                   : request.file == "-" ? read_standard_input()
                                                         : read_text_file(request.file);
  if (!file) return failed(program, name + ": " + file.error(), 1);
  const vx::OrWhyNot<PatternFile> pattern =
      read_pattern_file(file.value(), {vx::gfx::bytes_per_row(layout), most_rows, request.mode});
  if (!pattern) return failed(program, name + ": " + pattern.error(), 1);
  const std::string& tile = pattern.value().tile;

  if (request.check) return {check_report(tile, request.mode, request.palette), {}, 0};
  switch (request.format) {
    case ExportFormat::basic: {
      // TILE16 writes a line a pattern row, TILE4 all of its bytes on one line.
      const size_t per_line = layout == vx::gfx::TileLayout::planes4 ? 4 : 0;
      const std::vector<std::string> lines = write_pattern_lines(tile, per_line, code_options(request));
      if (!numbers_fit(request, lines.size()))
        return failed(program, "--numbers: " + std::to_string(lines.size()) + " lines would pass line " +
                               std::to_string(kLastLineNumber), 2);
      return {as_file(lines), {}, 0};
    }
    case ExportFormat::data: {
      const std::vector<std::string> lines = data_lines(tile, request);
      if (!numbers_fit(request, lines.size()))
        return failed(program, "--numbers: " + std::to_string(lines.size()) + " lines would pass line " +
                               std::to_string(kLastLineNumber), 2);
      return {as_file(lines), {}, 0};
    }
    case ExportFormat::freebasic: {
      const PatternGrid grid = decode_tile(tile, layout);
      const std::optional<std::string> square = freebasic_pattern(grid);
      if (!square)
        return failed(program, name + ": a pattern of " + std::to_string(grid.rows()) +
                                   " rows does not repeat within 8 rows, so FreeBASIC's 8 x 8 "
                                   "PAINT pattern cannot show it",
                      1);
      return {freebasic_lines(*square), {}, 0};
    }
    case ExportFormat::png: {
      const PictureRequest asked{request.mode, request.palette, request.scale, request.tiles_across,
                                 request.tiles_down, request.aspect};
      const std::optional<Picture> picture = pattern_picture(decode_tile(tile, layout), asked);
      if (!picture)
        return failed(program, "the picture would be larger than " +
                                   std::to_string(kLargestPictureSide) + " pixels on a side",
                      2);
#if VEXTRA_HAVE_PNG
      const auto png = vx::encode_png_rgb(picture->rgb, picture->width_px, picture->height_px);
      if (!png) return failed(program, "cannot make the PNG: libpng cannot be loaded (install the package libpng16-16)", 1);
      return {std::string(png->begin(), png->end()), {}, 0};
#else
      PatternOutput unencoded = failed(program, "this build makes no PNG files", 1);
      unencoded.picture = std::move(*picture);
      return unencoded;
#endif
    }
  }
  return {};
}

}  // namespace editor
