#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

#include "hosts/runner/Script.h"
#include "tests/fuzz/FuzzEntries.h"

namespace fuzz {

// A runner script, read as the runner reads it: streamed, with its limits. Every refusal
// names a line of the text and gives a reason, no more are told than the reader promises,
// and what it hands out agrees with the whole-text parse.
void scriptEntry(Bytes input) {
    std::string text(reinterpret_cast<const char*>(input.data()), input.size());
    std::istringstream in(text);
    runner::ScriptReader reader(in);
    size_t commands = 0;
    while (reader.next()) ++commands;
    if (reader.errors().size() > runner::kMaxScriptErrors) failed("more bad lines than promised");
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    for (const runner::ScriptError& e : reader.errors()) {
        if (e.line < 1 || e.line > lines || e.message.empty())
            failed("a refused script names no line of it or gives no reason");
    }
    runner::ParseResult parsed = runner::parseScript(text);
    if (parsed.script && reader.ok() && parsed.script->commands.size() != commands)
        failed("the streamed and the whole-text reads disagree");
    if (!parsed.script && (parsed.error.line < 1 || parsed.error.message.empty()))
        failed("a refused script names no line or gives no reason");
}

}  // namespace fuzz
