#pragma once

// One entry function per parser that reads outside input. Each takes arbitrary bytes, feeds
// them to the parser the way the game or a tool meets such a file, and checks what must hold
// for any input (a value that was read writes back and reads again the same; a decoded
// picture has as many pixels as its size says). A broken promise aborts, so libFuzzer and
// the replay test both see it as a failure.
//
// The same functions run in two builds: the libFuzzer targets (GLAM_FUZZ, Clang) and the
// normal suite, which replays the kept inputs under tests/fuzz/regressions/<target>/.
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Bytes = std::span<const uint8_t>;

void plistEntry(Bytes input);
void particleEntry(Bytes input);
void pngEntry(Bytes input);
void jpegEntry(Bytes input);
void tiffEntry(Bytes input);
void scriptEntry(Bytes input);
void settingsEntry(Bytes input);

struct Target {
    std::string_view name;  // also the folder of its corpus, dictionary and kept inputs
    void (*entry)(Bytes);
};

// Every target, in a fixed order.
std::span<const Target> targets();
// Null when there is no target of that name.
const Target* findTarget(std::string_view name);

// Reports a broken promise on stderr and aborts.
[[noreturn]] void failed(std::string_view what);

}  // namespace fuzz
