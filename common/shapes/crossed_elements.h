#pragma once
// The element loop of the plain region shapes: the id of every element of
// the current data set that the shape's test answers for, in slot order.
#include <functional>
#include <vector>

class CElement;
class CFileObject;

// The active document's current data set; null without one.
CFileObject* CurrentRegionDataSet();

// Nothing without a data set, an element table, element slots or — when
// `needsNodes` — a node table.
void AppendCrossedElements(bool needsNodes, const std::function<bool(const CElement&)>& crossed,
                           std::vector<int>& ids);
