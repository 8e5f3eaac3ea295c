// The PC keyboard decoder on arbitrary terminal bytes: it must not crash, bytes pushed in
// pieces split at arbitrary points must decode exactly as the same bytes pushed in one piece,
// keys and SGR mouse reports alike and in the same order, and every mouse report must name a
// cell (column and row from 1).
// The first byte picks the terminal and the seed of the split points. Starting libtermkey reads
// the terminal's terminfo entry, which costs far more than decoding an input, so each terminal's
// two decoders are made once and reset before every input: a reset decoder must decode as a new
// one, which the comparison of the two (each with another history) also holds it to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "pcterm/key_decoder.h"

namespace {

constexpr const char* kTerminals[] = {"xterm", "xterm-256color", "tmux-256color", "screen",
                                      "linux", "rxvt",           "vt220",         nullptr};

struct Decoded {
  std::vector<std::variant<vx::pcterm::KeyEvent, vx::pcterm::MouseReport>> events;
  bool attributes_seen = false;
  std::vector<long> attributes;
  friend bool operator==(const Decoded&, const Decoded&) = default;
};

void drain(vx::pcterm::KeyDecoder& decoder, Decoded& out) {
  while (auto event = decoder.next_input()) {
    if (const auto* report = std::get_if<vx::pcterm::MouseReport>(&*event)) {
      if (report->column < 1 || report->row < 1) std::abort();
      // Whatever came before, the buttons held are only the left, the right and the middle one.
      for (std::uint8_t held = 0; held < 8; ++held)
        if (vx::pcterm::buttons_after(held, *report) > 7) std::abort();
    }
    out.events.push_back(*event);
  }
}

Decoded finish(vx::pcterm::KeyDecoder& decoder, Decoded out) {
  drain(decoder, out);
  if (decoder.waiting_for_more()) decoder.force();
  drain(decoder, out);
  if (decoder.waiting_for_more()) std::abort();  // force() leaves nothing pending
  out.attributes_seen = decoder.device_attributes_seen();
  out.attributes = decoder.device_attributes();
  return out;
}

// The decoder `which` (0 or 1) of the terminal, reset.
vx::pcterm::KeyDecoder& decoder(std::size_t terminal, int which) {
  static std::unique_ptr<vx::pcterm::KeyDecoder> decoders[std::size(kTerminals)][2];
  std::unique_ptr<vx::pcterm::KeyDecoder>& slot = decoders[terminal][which];
  if (!slot) slot = std::make_unique<vx::pcterm::KeyDecoder>(kTerminals[terminal]);
  slot->reset();
  return *slot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t terminal = data[0] % std::size(kTerminals);
  unsigned seed = data[0] / std::size(kTerminals) + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  vx::pcterm::KeyDecoder& whole = decoder(terminal, 0);
  if (!whole.ok()) return 0;
  whole.push(bytes);
  const Decoded in_one_piece = finish(whole, {});

  vx::pcterm::KeyDecoder& pieces = decoder(terminal, 1);
  Decoded in_pieces;
  for (std::size_t at = 0; at < bytes.size();) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t length = 1 + (seed >> 16) % 7;
    pieces.push(bytes.substr(at, length));
    // Keys are taken between the pieces, as a program reads them between reads.
    drain(pieces, in_pieces);
    at += length;
  }
  if (finish(pieces, in_pieces) != in_one_piece) std::abort();
  return 0;
}
