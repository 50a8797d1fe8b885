#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/files/FileIo.h"

namespace engine {

// The game's settings: typed values under case-sensitive keys, kept in one property-list
// file in the writable folder. Main thread only.
//
// Durability: once flush() has returned true, that state survives anything, a crash or a
// kill included (see writeFileAtomically). Sets since the last flush are lost only if the
// process dies; the engine flushes when the application ends
// and when it goes to the background (engine::Lifecycle).
//
// A file that cannot be read or parsed at start is kept aside as "<file>.corrupt-<n>"
// (never deleted, never overwritten), the store starts empty and the log says so.
//
// Reading a key that holds another type returns the default and logs once per key and type;
// an integer reads as a real, nothing else converts. Every set and flush is recorded in the
// event log ("setting" with key and value, "flush").
class SettingsStore {
public:
    // Loads `file`; an empty path keeps the settings in memory only.
    explicit SettingsStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    double getReal(std::string_view key, double fallback = 0.0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool contains(std::string_view key) const { return values_.has(key); }

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setReal(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);

    // Writes the settings if they changed since the last successful flush. True when the
    // current state is on the disk (or the store is in memory only); false, logged, when the
    // write failed, in which case the file still holds the last flushed state.
    bool flush();

    // Makes steps of the next writes fail (tests).
    void setWriteFaultForTesting(WriteFault fault) { fault_ = std::move(fault); }

private:
    void load();
    void keepAside(std::string_view why);
    // The stored value when it has the wanted type; logs a mismatch once.
    const Value* typed(std::string_view key, Value::Type wanted) const;
    void set(std::string_view key, Value value);

    std::filesystem::path file_;
    Value values_ = Value::Map{};
    bool dirty_ = false;
    // A corrupt file could not be kept aside: it is never overwritten, so nothing is saved.
    bool blocked_ = false;
    WriteFault fault_;
};

}  // namespace engine
