/*
 * Builds each event as one JSON object, hands its serialized line to the sinks, then keeps it in
 * memory if asked.
 */
#include "engine/base/EventLog.h"

#include <algorithm>

namespace engine {

void EventLog::record(std::string_view kind, const Record& fields) {
    if (!keep_ && sinks_.empty()) return;
    Record r = Record::object();
    r["frame"] = frame_;
    r["kind"] = std::string(kind);
    // A field named "frame" or "kind" replaces the stamped value but keeps its place at the front.
    for (auto it = fields.begin(); it != fields.end(); ++it) r[it.key()] = it.value();
    if (!sinks_.empty()) {
        std::string line = r.dump();
        auto sinks = sinks_;  // a sink may remove itself
        for (auto& [id, sink] : sinks) sink(line);
    }
    // Moved last because dump() above still reads it.
    if (keep_) records_.push_back(std::move(r));
}

std::vector<EventLog::Record> EventLog::recordsOfKind(std::string_view kind) const {
    std::vector<Record> out;
    for (const auto& r : records_) {
        if (r["kind"] == kind) out.push_back(r);
    }
    return out;
}

int EventLog::addSink(Sink sink) {
    sinks_.emplace_back(nextSink_, std::move(sink));
    return nextSink_++;
}

void EventLog::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

}  // namespace engine
