#pragma once
// The element list a line cut fills (every element passed in stands there,
// kept whole or as its pieces; it owns the pieces) and the joint list
// (crack elements, pointers into the element list). The element list keeps
// an index of the sorted node ids of its new elements, so that a crack
// element made once by each of the two elements along an edge is added
// once without scanning the list.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "cutting/pass_element.h"
#include "mesh/element.h"

class CFileObject;

class LineCutElements {
public:
    // A new element of the run (a piece or a crack element).
    CElement* Append(std::unique_ptr<CElement> element);
    // An element the cut leaves whole (see PassElement). It holds only
    // nodes of the table, while a crack element always holds a node of the
    // run, so it never stands in a crack element's way and is not indexed.
    CElement* AppendWhole(const CElement& element);
    void Reserve(std::size_t elements) { m_elements.reserve(elements); }
    std::size_t size() const { return m_elements.size(); }
    CElement* operator[](std::size_t i) const { return m_elements[i].get(); }
    // Whether an element with these node ids, in any order, is listed.
    bool HoldsSameIds(const std::vector<int>& ids) const;
    std::vector<PassElement> Release();

private:
    std::vector<PassElement> m_elements;
    std::unordered_set<std::string> m_index;  // keys of the new elements
};

// The ids sorted, each written as "%d_": 12, 7, 30 give "7_12_30_".
std::string ElementIdsKey(std::vector<int> ids);
// Appends a new element of the owner with the ids and material unless the
// list holds one with the same ids; the new element, or null.
CElement* PushBackElementIfNew(CFileObject* owner, int material, std::vector<int> ids, LineCutElements& list);
