#pragma once

namespace engine {

// Keeps every shared library loaded so far mapped until the process ends. Ending a GL display
// unloads the driver's modules (the DRI driver, and for a window the GL and D-Bus libraries
// SDL opened); what the driver still keeps would then be reported by the sanitizer build's
// leak check at exit under no module name, which no suppression in tests/lsan.supp could
// match. Pinned, those allocations keep their modules' names. Call it after the driver has
// loaded and before its display is ended; calling it again is harmless.
void keepLoadedLibrariesMapped();

}  // namespace engine
