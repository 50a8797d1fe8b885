// Replays every kept fuzz input (tests/fuzz/regressions/<target>/, and the hand-written seeds
// in tests/fuzz/seeds/<target>/) through its target's entry function, in every build: an
// input that once crashed, hung or broke a check must pass here for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/FuzzEntries.h"

namespace fuzz {
namespace {

std::vector<std::filesystem::path> keptInputs(std::string_view target) {
    std::vector<std::filesystem::path> files;
    for (const char* kind : {"regressions", "seeds"}) {
        std::filesystem::path folder =
            std::filesystem::path(GLAM_SOURCE_DIR) / "tests/fuzz" / kind / target;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, KeptInputsPass) {
    for (const auto& file : keptInputs(GetParam().name)) {
        // Printed first: a failing input aborts the program, and this names it.
        std::fprintf(stderr, "replaying %s\n", file.string().c_str());
        std::vector<uint8_t> bytes = readBytes(file);
        GetParam().entry(bytes);
    }
}

// Inputs no file could hold on its own terms: nothing at all, and one byte of each value.
TEST_P(FuzzReplay, EmptyAndOneByteInputsPass) {
    GetParam().entry({});
    for (int b = 0; b < 256; ++b) {
        uint8_t byte = static_cast<uint8_t>(b);
        GetParam().entry({&byte, 1});
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::ValuesIn(targets().begin(), targets().end()),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace fuzz
