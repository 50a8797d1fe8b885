/*
 * Numbers a node tree in draw order with one recursive walk, whose calls all fill the same map.
 */
#include "engine/input/DrawOrder.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {

void rankSubtree(Node& node, std::unordered_map<const Node*, size_t>& ranks) {
    const auto& order = node.sortedChildren();
    size_t i = 0;
    for (; i < order.size() && order[i]->zOrder() < 0; ++i) rankSubtree(*order[i], ranks);
    // The size before insertion is the rank, so the first node placed gets 0.
    ranks.emplace(&node, ranks.size());
    for (; i < order.size(); ++i) rankSubtree(*order[i], ranks);
}

}  // namespace

std::unordered_map<const Node*, size_t> drawRanks(Node& root) {
    std::unordered_map<const Node*, size_t> ranks;
    rankSubtree(root, ranks);
    return ranks;
}

}  // namespace engine
