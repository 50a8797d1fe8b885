// The libFuzzer program of one target (GLAM_FUZZ_TARGET names it); scripts/fuzz runs them.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target* target = fuzz::findTarget(GLAM_FUZZ_TARGET);
    if (!target) fuzz::failed("no such target: " GLAM_FUZZ_TARGET);
    target->entry({data, size});
    return 0;
}
