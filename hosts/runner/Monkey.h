#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "hosts/common/HostOptions.h"
#include "hosts/runner/CrashGuard.h"

namespace engine {
class Context;
}

namespace runner {

// Monkey play: the game from launch, played with random input for a span of game time,
// weighted toward what is on screen (menu items, table cells, tools) with taps, drags,
// swipes, a second finger, the back key, background and foreground, and the Java side's
// replies. It favours what moves the game on (the tools bar's page turned, a page's tools
// worked over the face, controls not yet tried, an open dialog's buttons), so that a play of
// some minutes reaches every screen; it ends by printing a summary and the screens and bar
// pages it visited (MonkeyCoverage). When the game ends itself it is launched again on the
// same folder. Everything it
// does is written, line by line before it is done, to OUT/monkey.run, a runner script that
// replays the play exactly; a failure names its line there.
//
// It checks as it goes and stops at the first failure: a crash or a sanitizer report (the
// crash guard's), input that is no longer taken (five seconds after every finger is up, a
// tap on a visible control is claimed by no listener), a settings file that does not read
// back whole, and nodes or textures that grow from one return to the main menu to the next
// beyond a fixed bound of the first return.
struct MonkeyOptions {
    double seconds = 60;  // game time
    std::filesystem::path out;
    uint32_t seed = 1;
    host::PixelSize size{540, 960};
    std::filesystem::path assets;
    // Called with the last launch's context when the play ends with every check held.
    std::function<void(engine::Context&)> atEnd;
};

// In the crash guard's child. The exit status: 0 when every check held.
int playMonkey(const MonkeyOptions& options, const CrashGuard::Child& guard);

}  // namespace runner
