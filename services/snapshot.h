// Snapshots of the screen for tests and scripts: PREFIX.json and PREFIX.png.
#pragma once

#include <string>

#include "services/frame.h"

namespace vx {

// The snapshot's JSON text (keys as the headless contract gives them).
std::string snapshot_json(const Frame& frame);
// Writes the frame as a PNG: text mode with the 8x16 glyphs at 640x400 (40 columns drawn twice
// as wide), graphics modes at their own pixel size in the colours shown. False on failure.
bool write_snapshot_png(const Frame& frame, const std::string& path);
// Both files; false when either could not be written.
bool write_snapshot(const Frame& frame, const std::string& prefix);

}  // namespace vx
