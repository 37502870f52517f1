// The counters the nodes of one engine context share: the tree version,
// which changes whenever a child is added, removed or reordered or a parent
// is set anywhere (the touch dispatch order is worked out again only then),
// and the arrival count that keeps children of equal z in the order they
// came in. The engine context owns them and makes them current with its
// services; with none current a node's change counts nowhere.
#pragma once

namespace eng {

struct NodeCounters {
    unsigned long treeVersion = 0;
    unsigned int nextOrderOfArrival = 1;
};

}  // namespace eng
