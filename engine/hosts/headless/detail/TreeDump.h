// JSON dump of a scene tree: each node's type, name, tag, visibility,
// z-order and world bounding box (design units), children in drawing order.
#pragma once
#include <string>

namespace eng {

class Node;

namespace headless {

std::string dumpTree(const Node* root);
// Writes dumpTree(root) to path; logs and returns false on failure.
bool writeTreeDump(const Node* root, const std::string& path);

}  // namespace headless
}  // namespace eng
