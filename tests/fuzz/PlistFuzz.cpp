#include <string>

#include "engine/files/Plist.h"
#include "tests/fuzz/FuzzEntries.h"
#include "tests/fuzz/QuietEngine.h"

namespace fuzz {
namespace {

Bytes bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Whatever reads must write as text that reads back and writes the same again: the writer
// and the reader agree on every value the reader can produce. (Texts are compared rather
// than values because a real NaN never equals itself.)
void plistEntry(Bytes input) {
    QuietEngine engine;
    auto value = engine::parsePlist(input, "fuzz.plist");
    if (!value) return;
    std::string written = engine::writePlist(*value);
    engine::PlistError error;
    auto again = engine::parsePlist(bytesOf(written), "written.plist", &error);
    if (!again) failed("a value that was read does not read back: " + error.describe());
    if (engine::writePlist(*again) != written) failed("a value read back writes differently");
}

}  // namespace fuzz
