#pragma once

// STUB: file access arrives with its own module work; only the constructor is fixed.
#include <filesystem>

namespace engine {

class FileSystem {
public:
    FileSystem(std::filesystem::path assetRoot, std::filesystem::path writableDir)
        : assetRoot_(std::move(assetRoot)), writableDir_(std::move(writableDir)) {}

    const std::filesystem::path& assetRoot() const { return assetRoot_; }
    const std::filesystem::path& writableDir() const { return writableDir_; }

private:
    std::filesystem::path assetRoot_;
    std::filesystem::path writableDir_;
};

}  // namespace engine
