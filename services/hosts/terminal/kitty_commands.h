// The commands of the kitty graphics protocol that the terminal host sends: an image sent
// compressed and placed, an image placed again, a placement or an image deleted. Every command
// asks the terminal for no answer (q=2), so that none reaches the key decoder.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vx::term {

// Where and how an image is placed: over columns x rows cells from the cursor, which stays
// where it is, at stacking level z (higher levels are drawn over lower ones).
struct KittyPlace {
  int columns = 0;
  int rows = 0;
  int z = 0;
};

// Sends the RGB pixels (width_px x height_px, 3 bytes each) as image `id`, compressed with
// zlib, and places it at the cursor as the image's placement 1.
void append_kitty_transmit(std::string& out, uint32_t id, std::span<const uint8_t> rgb,
                           int width_px, int height_px, const KittyPlace& place);
// Places image `id`, sent before, at the cursor; an earlier placement of it moves there.
void append_kitty_put(std::string& out, uint32_t id, const KittyPlace& place);
// Takes image `id` off the screen; the terminal keeps its pixels for a later put.
void append_kitty_unplace(std::string& out, uint32_t id);
// Deletes image `id` and its pixels.
void append_kitty_free(std::string& out, uint32_t id);
// Takes every image off the visible screen, deleting their pixels.
void append_kitty_clear_screen(std::string& out);

}  // namespace vx::term
