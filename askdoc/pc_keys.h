// Terminal keys, as libtermkey decodes them, turned into the PC keyboard's codes.
#pragma once

#include <termkey.h>

#include <cstdint>
#include <optional>

namespace askdoc {

// A key as the PC keyboard gives it: an ordinary character, or an extended key named by its
// scan code (delivered as a byte 0 and then the code).
struct PcKey {
  bool extended = false;
  std::uint8_t code = 0;
  bool operator==(const PcKey&) const = default;
};

// The PC key that a decoded terminal key stands for; empty when the PC keyboard has no code
// for it (Alt combinations, characters outside ASCII, mouse reports).
std::optional<PcKey> pc_key(const TermKeyKey& key);

}  // namespace askdoc
