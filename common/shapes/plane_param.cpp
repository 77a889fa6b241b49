/*
 * Ties a plane to data that lives outside it. The outline of an id plane is looked up in the data
 * set's cell table at each call, the crossed elements hold for one change count of the element
 * table, and the drawn segment is reached through its key.
 */
#include "shapes/plane_param.h"

#include <algorithm>

#include "files/file_object.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"

PlaneParam::~PlaneParam() {
    if (m_Key != plat::scene::kNoKey) plat::scene::Delete_By_Key(m_Key);
}

std::vector<MPoint3> PlaneParam::GetOutlinePoints(const CFileObject& file) const {
    if (m_nType == 0) return m_Points;
    const CCellTable* cells = file.GetCellTable();
    if (cells == nullptr) return {};
    // Works on a copy, so the stored ids keep the file's order and repeats: 7, 3, 7, 5 is looked
    // up as 3, 5, 7.
    std::vector<int> ids = m_CellIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<MPoint3> outline;
    for (int id : ids) {
        if (const CCell* cell = cells->GetCellById(id)) outline.push_back(cell->GetCellPoint());
    }
    if (outline.size() < 3) outline.clear();
    return outline;
}

std::vector<int>& PlaneParam::CrossElementIdsFor(const CElementTable& elements) {
    // Emptying does not renew the change count; SetCrossElementIds does. Ids written straight into
    // the returned list would be cleared again at the next call for the changed table.
    if (m_crossChangeCount != elements.GetChangeCount()) m_CrossElementIds.clear();
    return m_CrossElementIds;
}

void PlaneParam::SetCrossElementIds(std::vector<int> ids, const CElementTable& elements) {
    m_CrossElementIds = std::move(ids);
    m_crossChangeCount = elements.GetChangeCount();
}

void PlaneParam::SetShow(bool shown) {
    m_bShow = shown;
    if (m_Key == plat::scene::kNoKey || !plat::scene::Open_Segment_By_Key(m_Key)) return;
    plat::scene::Set_Visibility(shown ? "everything=on" : "everything=off");
    plat::scene::Close_Segment();
}
