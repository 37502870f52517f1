// Scene-tree dumps for checking a headless run from outside.
#include "engine/hosts/headless/detail/TreeDump.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/AffineTransform.h"
#include "engine/scene/Node.h"

namespace eng {
namespace headless {

namespace {

// Turns a scene tree into indented JSON text. dumpNode() builds one object per node and calls
// itself for the children, dumpTree() makes the text from the root object, and writeTreeDump()
// stores that text in a file. The nodes are only read, and nothing is kept between calls.
nlohmann::json dumpNode(const Node* node) {
    nlohmann::json j;
    j["type"] = node->getTypeName();
    j["name"] = node->getName();
    j["tag"] = node->getTag();
    j["visible"] = node->isVisible();
    j["z"] = node->getLocalZOrder();
    const Size& cs = node->getContentSize();
    Rect box = rectApplyTransform(Rect(0, 0, cs.width, cs.height), node->getNodeToWorldTransform());
    j["bbox"] = {{"x", box.origin.x}, {"y", box.origin.y}, {"width", box.size.width}, {"height", box.size.height}};
    // Drawing order: ascending z, equal z in order of arrival.
    std::vector<Node*> children = node->getChildren();
    // Sorts a copy, so the node's own child list keeps its order. Children with (z, arrival) of
    // (1,1), (0,3), (0,2) come out as (0,2), (0,3), (1,1).
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    // Made an array up front so that a leaf gives [] and not null.
    nlohmann::json kids = nlohmann::json::array();
    for (const Node* child : children) kids.push_back(dumpNode(child));
    j["children"] = std::move(kids);
    return j;
}

}  // namespace

std::string dumpTree(const Node* root) {
    if (!root) return "null\n";
    return dumpNode(root).dump(2) + "\n";
}

bool writeTreeDump(const Node* root, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        log("headless: cannot write dump %s", path.c_str());
        return false;
    }
    out << dumpTree(root);
    // Output is buffered, so a failed write may show only when close() flushes it; the stream is
    // tested again after that.
    out.close();
    if (!out) {
        log("headless: write error on %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace headless
}  // namespace eng
