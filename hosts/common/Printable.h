#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// Text from outside (a script line, a file name, a value) made safe to print in one message:
// control bytes, DEL and bytes above 0x7F are written as \xNN (a NUL no longer cuts the
// message short, nor can a byte move the terminal's cursor), and text longer than `maxBytes`
// is cut, saying how much was left out, so a 10 MB line is not echoed whole.
std::string printable(std::string_view text, size_t maxBytes = 160);

}  // namespace host
