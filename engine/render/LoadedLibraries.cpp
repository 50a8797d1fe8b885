#include "engine/render/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace engine {

void keepLoadedLibrariesMapped() {
    // One more reference to every loaded object, never released: RTLD_NOLOAD loads nothing
    // new, RTLD_NODELETE keeps the object even when its last dlclose comes.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace engine
