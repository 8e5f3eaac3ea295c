// The help document, built into the program from help.txt.
#pragma once

#include <cstdint>
#include <span>

namespace askdoc {

std::span<const std::uint8_t> help_document();

}  // namespace askdoc
