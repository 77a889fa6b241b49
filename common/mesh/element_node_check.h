#pragma once
// Whether the elements of a data set name only nodes that exist: a reader
// checks this once the whole file is read, so that no element leads a later
// step to a node that is not there.
#include <optional>

class CFileObject;

struct MissingElementNode {
    int elementId;
    int nodeId;
};

// The first element (by id) naming a node the node table does not hold.
std::optional<MissingElementNode> FindMissingElementNode(const CFileObject& file);
// The same, shown to the user; true when every node exists.
bool CheckElementNodes(const CFileObject& file);
