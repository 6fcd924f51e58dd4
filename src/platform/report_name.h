// How a name (a path, a printer command) is written into an error report: so that the
// report stays one line of plain text whatever bytes the name holds, and shows them.
#pragma once

#include <string>
#include <string_view>

namespace listovane {

// `name` with every control character, "\" and byte of ill-formed UTF-8 escaped as a
// shell's $'...' reads them back: "\a" "\b" "\t" "\n" "\v" "\f" "\r" "\e" for those C0
// controls, "\\" for "\", and "\xNN" (two capital hex digits) for each byte of any other
// C0 control, of DEL, of a C1 control (U+0080 to U+009F, its two UTF-8 bytes) and of
// ill-formed UTF-8. Every other character, in UTF-8, passes as it is.
std::string EscapedName(std::string_view name);

}  // namespace listovane
