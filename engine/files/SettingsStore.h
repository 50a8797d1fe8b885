#pragma once

// STUB: the settings store arrives with its own module work; only the constructor is fixed.
#include <filesystem>

namespace engine {

class SettingsStore {
public:
    // An empty path keeps the settings in memory only.
    explicit SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

private:
    std::filesystem::path file_;
};

}  // namespace engine
