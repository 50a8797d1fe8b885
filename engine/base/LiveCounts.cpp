#include "engine/base/LiveCounts.h"

#include "engine/core/Context.h"

namespace engine {

LiveToken::LiveToken(std::atomic<int64_t> LiveCounts::*which) : which_(which) {
    if (Context* ctx = Context::currentOrNull()) counts_ = ctx->liveCounts();
    if (counts_) ++((*counts_).*which_);
}

LiveToken::~LiveToken() {
    if (counts_) --((*counts_).*which_);
}

}  // namespace engine
