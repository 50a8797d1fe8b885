#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace glamtest {

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The records of an event log that are the game's own: log lines are the host's (its sound
// device, its folders) and differ between programs and runs by design.
inline std::vector<nlohmann::json> gameRecords(const std::filesystem::path& events) {
    std::vector<nlohmann::json> records;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_discarded() && record["kind"] != "log") records.push_back(record);
    }
    return records;
}

}  // namespace glamtest
