#pragma once

// Shared fixtures of the files tests: a scratch folder and a log that keeps its lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/files/FileIo.h"
#include "tests/support/ScratchDir.h"

namespace engine::testing_files {

using glamtest::ScratchDir;

inline void writeText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The file's contents; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& file) {
    auto bytes = readWholeFile(file, size_t{1} << 30);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

// An engine context whose log lines are kept (and not echoed) and whose events stay in
// memory, for tests that check what was reported.
class QuietContext {
public:
    QuietContext() : QuietContext(Context::Config{}) {}
    explicit QuietContext(Context::Config config) : context_(std::move(config)) {
        context_.log().setStderrEnabled(false);
        context_.log().addSink([this](LogLevel level, std::string_view tag, std::string_view text) {
            lines_.push_back({level, std::string(tag), std::string(text)});
        });
        context_.events().setKeepInMemory(true);
    }

    Context& context() { return context_; }
    const std::vector<LogLine>& lines() const { return lines_; }
    // Lines of this tag whose text holds `part`.
    int count(std::string_view tag, std::string_view part = {}) const {
        int n = 0;
        for (const auto& line : lines_) {
            if (line.tag == tag && line.text.find(part) != std::string::npos) ++n;
        }
        return n;
    }

private:
    Context context_;
    std::vector<LogLine> lines_;
};

}  // namespace engine::testing_files
