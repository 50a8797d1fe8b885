#include <string_view>

#include "hosts/runner/Script.h"
#include "tests/fuzz/FuzzEntries.h"

namespace fuzz {

// A runner script: either the whole text parses, or the error names a line of it.
void scriptEntry(Bytes input) {
    std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    runner::ParseResult parsed = runner::parseScript(text);
    if (parsed.script) return;
    if (parsed.error.line < 1 || parsed.error.message.empty())
        failed("a refused script names no line or gives no reason");
}

}  // namespace fuzz
