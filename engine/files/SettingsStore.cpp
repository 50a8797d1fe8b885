/*
 * Keeps named settings in one in-memory dictionary, read from disk once on construction and
 * written back whole by a flush. Getters check the stored type and otherwise give the caller's
 * fallback; setters share one path that notes whether anything changed. That note decides whether
 * a flush writes at all, and a second flag, raised when an unreadable file could not be moved
 * away, keeps a flush from replacing it.
 */
#include "engine/files/SettingsStore.h"

#include <limits>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/base/ValueJson.h"
#include "engine/files/Plist.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "settings";

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void SettingsStore::load() {
    if (file_.empty()) return;
    removeStaleTemporary(file_);  // a flush cut short; the file itself is whole
    ReadError readError;
    auto bytes = readWholeFile(file_, kMaxPlistBytes, &readError);
    if (!bytes) {
        // A missing file, as on a first run, is no error: the store stays empty without a warning.
        if (!readError.missing) keepAside(readError.message);
        return;
    }
    PlistError parseError;
    auto value = parsePlist(*bytes, file_.string(), &parseError);
    if (!value) return keepAside(parseError.describe());
    // Lookups and sets go by key, so values_ must stay a dictionary; it is replaced only after
    // every check has passed.
    if (!value->isMap()) return keepAside("its root is not a dictionary");
    values_ = std::move(*value);
}

// Moving the file away frees its path for later flushes. If the move fails, the old data is still
// there and blocked_ protects it.
void SettingsStore::keepAside(std::string_view why) {
    std::string error;
    if (auto aside = moveAside(file_, ".corrupt-", &error)) {
        report(LogLevel::Warning, kTag,
               str("settings file ", file_.string(), " is unreadable (", why, "); kept it as ",
                   aside->string(), " and started empty"));
        return;
    }
    blocked_ = true;
    report(LogLevel::Error, kTag,
           str("settings file ", file_.string(), " is unreadable (", why,
               ") and could not be kept aside (", error,
               "); started empty, settings will not be saved"));
}

// The pointer leads into values_, so use it before the next set. A null counts as not set and logs
// nothing.
const Value* SettingsStore::typed(std::string_view key, Value::Type wanted) const {
    const Value& value = values_.at(key);
    if (value.type() == wanted) return &value;
    if (!value.isNull()) {
        reportOnce(LogLevel::Warning, kTag,
                   str("setting \"", key, "\" is ", Value::typeName(value.type()), ", read as ",
                       Value::typeName(wanted)));
    }
    return nullptr;
}

bool SettingsStore::getBool(std::string_view key, bool fallback) const {
    const Value* v = typed(key, Value::Type::Boolean);
    return v ? v->asBool() : fallback;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const Value* v = typed(key, Value::Type::Integer);
    if (!v) return fallback;
    int64_t i = v->asInt();
    // Compared while still 64 bits wide, before the cast can change the number: with a 32-bit int,
    // 3000000000 exceeds 2147483647 and gives the fallback.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        reportOnce(LogLevel::Warning, kTag, str("setting \"", key, "\" is out of range: ", i));
        return fallback;
    }
    return static_cast<int>(i);
}

double SettingsStore::getReal(std::string_view key, double fallback) const {
    const Value& value = values_.at(key);
    // Taken before typed() is asked, which would log a mismatch: a stored integer 1 reads as 1.0.
    if (value.type() == Value::Type::Integer || value.type() == Value::Type::Unsigned)
        return value.asReal();
    const Value* v = typed(key, Value::Type::Real);
    return v ? v->asReal() : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const Value* v = typed(key, Value::Type::String);
    return v ? v->asString() : std::string(fallback);
}

void SettingsStore::setBool(std::string_view key, bool value) {
    set(key, Value(value));
}
void SettingsStore::setInt(std::string_view key, int value) {
    set(key, Value(value));
}
void SettingsStore::setReal(std::string_view key, double value) {
    set(key, Value(value));
}
void SettingsStore::setString(std::string_view key, std::string_view value) {
    set(key, Value(std::string(value)));
}

void SettingsStore::set(std::string_view key, Value value) {
    // Recorded before the comparison, so a set that changes nothing is in the event log too.
    recordEvent("setting", {{"key", std::string(key)}, {"value", toJson(value)}});
    Value& slot = values_[std::string(key)];
    if (slot == value) return;
    slot = std::move(value);
    dirty_ = true;
}

bool SettingsStore::flush() {
    recordEvent("flush");
    if (file_.empty() || !dirty_) return true;
    if (blocked_) {
        report(LogLevel::Error, kTag,
               str("settings not saved: ", file_.string(), " is kept for inspection"));
        return false;
    }
    std::string text = writePlist(values_);
    // Views text's own buffer, so text must outlive the write.
    std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    std::string error;
    if (!writeFileAtomically(file_, bytes, &error, fault_)) {
        // dirty_ stays set here, so the next flush tries again.
        report(LogLevel::Error, kTag, str("settings not saved: ", error));
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
