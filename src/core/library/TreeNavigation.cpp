#include "library/TreeNavigation.h"

#include "library/LibraryTree.h"

namespace varelkon {

std::vector<LibraryNode*> TreeOrder(const LibraryTree& tree) {
  std::vector<LibraryNode*> order;
  // ForEachNode hands out const references; the nodes belong to the tree,
  // which callers may change through these pointers as through TopLevel().
  tree.ForEachNode(
      [&order](const LibraryNode& node) { order.push_back(const_cast<LibraryNode*>(&node)); });
  return order;
}

LibraryNode* PreviousInTreeOrder(const LibraryTree& tree, const LibraryNode& current) {
  const auto& siblings = tree.ChildrenOf(current.Parent());
  if (current.Row() == 0) return current.Parent();
  LibraryNode* node = siblings[static_cast<size_t>(current.Row() - 1)];
  while (!node->Children().empty()) node = node->Children().back();
  return node;
}

LibraryNode* NextInTreeOrder(const LibraryTree& tree, const LibraryNode& current) {
  if (!current.Children().empty()) return current.Child(0);
  for (const LibraryNode* node = &current; node; node = node->Parent()) {
    const auto& siblings = tree.ChildrenOf(node->Parent());
    const size_t next = static_cast<size_t>(node->Row()) + 1;
    if (next < siblings.size()) return siblings[next];
  }
  return nullptr;
}

}  // namespace varelkon
