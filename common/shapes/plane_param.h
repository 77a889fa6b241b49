#pragma once
// One structural-element plane of a data set: a polygon of points (type 0)
// or the nodes named by ids (type 1), the elements it crosses, and the key
// of the segment it is drawn in. The data set's plane list owns its records.
#include <memory>
#include <vector>

#include "foundation/mpoint3.h"
#include "platform/scene/types.h"

class CElementTable;
class CFileObject;

class PlaneParam {
public:
    PlaneParam() = default;
    // Deletes the plane's segment when it has one.
    virtual ~PlaneParam();
    PlaneParam(const PlaneParam&) = delete;
    PlaneParam& operator=(const PlaneParam&) = delete;

    // Type 0: the stored points in their order. Otherwise the distinct
    // existing nodes named by the ids, in ascending id order, when there
    // are at least three of them; else nothing.
    std::vector<MPoint3> GetOutlinePoints(const CFileObject& file) const;

    // The segment went with the data set's segment tree: nothing to delete.
    void ForgetSegment() { m_Key = plat::scene::kNoKey; }
    // Keeps the flag and shows or hides the plane's segment, if it has one.
    void SetShow(bool shown);

    // The crossed elements as found for the element table in its present
    // state; a list found before the table changed (a cut renumbers every
    // element) is emptied first, so the caller finds them again.
    std::vector<int>& CrossElementIdsFor(const CElementTable& elements);
    // Stores the crossed elements found for the table as it is now.
    void SetCrossElementIds(std::vector<int> ids, const CElementTable& elements);

    bool m_bShow = true;
    int m_nType = 0;  // 0 by points, 1 by node ids; other types are never filled or drawn
    std::vector<MPoint3> m_Points;
    std::vector<int> m_CellIds;  // three per point line of the file
    std::vector<int> m_CrossElementIds;
    plat::scene::Key m_Key = plat::scene::kNoKey;

private:
    unsigned long long m_crossChangeCount = 0;  // the element table's change count of m_CrossElementIds
};

using PlaneParamList = std::vector<std::unique_ptr<PlaneParam>>;
