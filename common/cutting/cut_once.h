#pragma once
// A reinforced mark cuts the mesh once. The material dialog asks the mark
// for its elements on every pick; cutting again would double the crack and
// renumber every element. The record keeps what the mark's cut left: while
// the data set's element table has not changed since, the ids of that cut
// are handed back and nothing is cut.
#include <vector>

#include "cutting/mesh_rebuild.h"

class CFileObject;

class CMarkCutRecord {
public:
    // The ids of this mark's cut when the current data set's element table
    // is as the cut left it; otherwise the cut runs on the current data set
    // and is remembered.
    void CutCurrentDataSetOnce(const ElementCut& cut, std::vector<int>& ids);

private:
    bool IsCurrent(const CFileObject* file) const;

    const CFileObject* m_file = nullptr;
    unsigned long long m_changeCount = 0;
    std::size_t m_slots = 0;
    std::vector<int> m_ids;
};
