#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine {

class Node;

// The order in which `root`'s tree is drawn: each node's rank, 0 for the first one drawn.
// The walk is the one Node::visit makes (ascending z, ties by insertion; children with a
// negative z before their parent, the others after), hidden subtrees included, because
// whether a hidden node takes touches is its listener's business. Costs one pass over the
// tree; the dispatcher makes it once per touch that begins, never per move.
std::unordered_map<const Node*, size_t> drawRanks(Node& root);

}  // namespace engine
