/*
 * Gives a test its own folder for as long as one object lives: the constructor creates it under a
 * unique name, write fills it, and the destructor deletes it.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace glamtest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    explicit ScratchDir(std::string_view prefix = "glam-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        // mkdtemp replaces the six X's in place and creates the folder, so `pattern` holds the
        // real path only afterwards.
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes `bytes` to `name` inside the folder, making the folders on the way.
    void write(std::string_view name, std::string_view bytes) const {
        std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void write(std::string_view name, const std::vector<uint8_t>& bytes) const {
        write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    std::filesystem::path path_;
};

}  // namespace glamtest
