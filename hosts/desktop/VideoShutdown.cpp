#include "hosts/desktop/VideoShutdown.h"

#include <SDL.h>

#include "engine/render/LoadedLibraries.h"

namespace desktop {

void shutDownVideo() {
    engine::keepLoadedLibrariesMapped();
    SDL_Quit();
}

}  // namespace desktop
