// Text from outside (a file name, say) made safe to write to a terminal: nothing in it can
// move the cursor, change a title or split a line.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// The text with every control character written as a visible escape: \a \b \t \n \v \f \r as
// C writes them, ESC and the other controls (C0, DEL, and C1 in UTF-8) as three octal digits
// (\033). A byte from 0x80 to 0x9F that is not part of valid UTF-8 is written in octal too,
// since a terminal in an 8-bit mode takes it for a C1 control. Everything else, accented
// letters and backslashes included, is kept as it is.
std::string escaped_controls(std::string_view text);

}  // namespace vx
