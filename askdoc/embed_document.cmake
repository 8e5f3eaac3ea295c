# Writes the bytes of INPUT as the C++ source OUTPUT that defines askdoc::help_document().
# Run with cmake -P at build time, so the program carries the document and reads no file.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")

set(rows "")
set(offset 0)
while(offset LESS hex_length)
  string(SUBSTRING "${hex}" ${offset} 32 chunk)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," chunk "${chunk}")
  string(APPEND rows "    ${chunk}\n")
  math(EXPR offset "${offset} + 32")
endwhile()

file(WRITE "${OUTPUT}" "// Generated from help.txt by embed_document.cmake; edit help.txt instead.
#include \"askdoc/help_document.h\"

#include <array>

namespace askdoc {
namespace {

constexpr std::array<std::uint8_t, ${byte_count}> kHelpDocument = {
${rows}};

}  // namespace

std::span<const std::uint8_t> help_document() { return kHelpDocument; }

}  // namespace askdoc
")
