#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/files/SettingsStore.h"
#include "tests/fuzz/FuzzEntries.h"
#include "tests/fuzz/QuietEngine.h"

namespace fuzz {
namespace {

// One folder per process, emptied for every input: a damaged file is kept aside next to the
// settings, and those copies must not pile up over millions of runs. The folder goes when the
// process ends: it is in memory-backed storage where there is one, and every test run and
// fuzzing session is a new process.
class ScratchFolder {
public:
    ScratchFolder() {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        path_ = base / ("glam-fuzz-settings-" + std::to_string(::getpid()));
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& emptied() const {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        return path_;
    }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& scratchFolder() {
    static const ScratchFolder folder;
    return folder.emptied();
}

void writeFile(const std::filesystem::path& file, Bytes bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Reads what the game reads, of every type, under the keys the game uses and one it never
// wrote; mismatched types and out-of-range numbers must fall back, not fail.
void readAll(const engine::SettingsStore& store) {
    for (const char* key : {"Rate us", "Caharacter", "2nd Session", "Scene", "missing"}) {
        (void)store.getBool(key);
        (void)store.getInt(key, 7);
        (void)store.getReal(key);
        (void)store.getString(key, "fallback");
    }
}

}  // namespace

// The settings file as the store finds it after a crash, a full disk or a hand edit: it must
// start (empty if need be), take new settings, and flush them so that they read back.
void settingsEntry(Bytes input) {
    QuietEngine engine;
    std::filesystem::path file = scratchFolder() / "settings.plist";
    writeFile(file, input);
    {
        engine::SettingsStore store(file);
        readAll(store);
        store.setString("Scene", "Spa");
        store.setInt("Caharacter", 2);
        if (!store.flush()) failed("settings could not be flushed over a damaged file");
    }
    engine::SettingsStore again(file);
    if (again.getString("Scene") != "Spa" || again.getInt("Caharacter") != 2)
        failed("flushed settings do not read back");
}

}  // namespace fuzz
