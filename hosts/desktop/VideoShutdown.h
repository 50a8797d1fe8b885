#pragma once

namespace desktop {

// Ends SDL's video after the last GL object is gone and before the program returns from main:
// closing the X display is what releases the GL screen and stops the driver's rasteriser
// threads, which would otherwise still run through static destruction and the sanitizer
// build's leak check at exit. The libraries SDL opened stay mapped, so that what they keep is
// reported under their own names (engine::keepLoadedLibrariesMapped).
void shutDownVideo();

}  // namespace desktop
