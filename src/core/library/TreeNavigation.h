// Tree order and the "Назад" / "Вперёд" steps. Tree order is depth first,
// each node before its children, whatever folders the view has expanded:
// the commands visit a collapsed folder's songs like any others.
#pragma once

#include <vector>

namespace varelkon {

class LibraryNode;
class LibraryTree;

// Every node in tree order; index 0 is the first top-level node.
std::vector<LibraryNode*> TreeOrder(const LibraryTree& tree);

// The node before `current` in tree order: the deepest last descendant of
// its previous sibling, else its parent. nullptr for the very first node
// (the command then does nothing).
LibraryNode* PreviousInTreeOrder(const LibraryTree& tree, const LibraryNode& current);

// The node after `current` in tree order: its first child, else its next
// sibling, else the next sibling of its nearest ancestor that has one.
// nullptr for the last node.
LibraryNode* NextInTreeOrder(const LibraryTree& tree, const LibraryNode& current);

}  // namespace varelkon
