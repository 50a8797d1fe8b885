#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The record of what a session did, one JSON object a line: bridge messages, sounds, music,
// settings written, scene changes, message boxes, files saved. Every record starts with the
// frame number and its kind. Hosts write it to a file; tests read it back from memory.
class EventLog {
public:
    using Record = nlohmann::ordered_json;
    using Sink = std::function<void(const std::string& line)>;

    // Stamps later records with this frame number (the director sets it every frame).
    void setFrame(uint64_t frame) { frame_ = frame; }
    uint64_t frame() const { return frame_; }

    // Adds {"frame": n, "kind": kind, ...fields} and hands its line to every sink.
    void record(std::string_view kind, const Record& fields = Record::object());

    // Records stay in memory only while this is on (tests and the headless runner).
    void setKeepInMemory(bool keep) { keep_ = keep; }
    const std::vector<Record>& records() const { return records_; }
    std::vector<Record> recordsOfKind(std::string_view kind) const;
    void clear() { records_.clear(); }

    int addSink(Sink sink);
    void removeSink(int id);

private:
    uint64_t frame_ = 0;
    bool keep_ = false;
    std::vector<Record> records_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSink_ = 1;
};

}  // namespace engine
