#include "engine/base/LiveCounts.h"

#include <utility>

namespace engine {
namespace {

// The counts of the engine that is running now; installed by the engine's context.
std::shared_ptr<LiveCounts>& countsForNewObjects() {
    static std::shared_ptr<LiveCounts> counts;
    return counts;
}

}  // namespace

void countNewObjectsIn(std::shared_ptr<LiveCounts> counts) {
    countsForNewObjects() = std::move(counts);
}

LiveToken::LiveToken(std::atomic<int64_t> LiveCounts::*which)
    : counts_(countsForNewObjects()), which_(which) {
    if (counts_) ++((*counts_).*which_);
}

LiveToken::~LiveToken() {
    if (counts_) --((*counts_).*which_);
}

}  // namespace engine
