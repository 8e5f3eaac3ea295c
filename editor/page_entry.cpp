#include "editor/page_entry.h"

#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>

#include "editor/page_export.h"

namespace editor {
namespace {

// The page calls in from outside the program, so what it reaches is kept here, for the one
// program of the module, while it runs.
const ProgramOptions* serving_program = nullptr;
const vx::Machine* serving_machine = nullptr;
PatternOutput last_output;

}  // namespace

PageExports::PageExports(const ProgramOptions& program, const vx::Machine& machine) {
  serving_program = &program;
  serving_machine = &machine;
}

PageExports::~PageExports() {
  serving_program = nullptr;
  serving_machine = nullptr;
}

}  // namespace editor

extern "C" {

// The export or check that the options ask for ("--export basic --numbers 1000 --name P$",
// "--export png --tiled 8x4 --mode 9", "--check --mode 1 --palette 0"), of the pattern whose
// code the code screen shows. Gives the bytes (a PNG is binary: *length counts them) and
// *status 0; or the one line of what is wrong, *status 1 or 2 as on the command line. The
// bytes stay until the next call.
EMSCRIPTEN_KEEPALIVE const char* vx_page_export(const char* arguments, int* length, int* status) {
  using editor::last_output;
  if (!editor::serving_program || !editor::serving_machine) {
    last_output = {{}, "no editor is running", 1};
  } else {
    last_output = editor::code_screen_output(*editor::serving_program, arguments,
                                             editor::serving_machine->screen().copy_text);
  }
  const std::string& bytes = last_output.error.empty() ? last_output.bytes : last_output.error;
  *length = static_cast<int>(bytes.size());
  *status = last_output.status;
  return bytes.c_str();
}

// After vx_page_export of --export png (which the page's build cannot encode): the picture's
// RGB pixels, 3 bytes a pixel row after row, and its size; null when the last export made
// none. The page encodes it. Valid until the next call of vx_page_export.
EMSCRIPTEN_KEEPALIVE const uint8_t* vx_page_export_picture(int* width_px, int* height_px) {
  const std::optional<editor::Picture>& picture = editor::last_output.picture;
  *width_px = picture ? picture->width_px : 0;
  *height_px = picture ? picture->height_px : 0;
  return picture ? picture->rgb.data() : nullptr;
}

}  // extern "C"
