// The cut form of CElement::IsCrossElementByLine: it checks the data set and
// the element's kind and hands it to the line cut.
#include "cutting/line_cut.h"
#include "files/file_object.h"
#include "mesh/element.h"

int CElement::IsCrossElementByLine(const MPoint3& p1, const MPoint3& p2, LineCutElements& out1,
                                   std::vector<CElement*>& out2,
                                   std::map<std::string, std::map<int, std::unique_ptr<CCell>>>& nodes) const {
    const CFileObject* owner = getOwerFile();
    if (owner == nullptr || owner->Is3DMode()) return 0;
    // Stored ids are nearly always distinct: then they serve as they are,
    // without a list made for each of a million elements.
    const std::vector<int>& stored = GetOrigCellIds();
    bool distinct = true;
    for (std::size_t i = 0; i < stored.size(); ++i)
        for (std::size_t j = i + 1; j < stored.size(); ++j) distinct = distinct && stored[i] != stored[j];
    std::vector<int> merged;
    if (!distinct) GetCellIds(merged);
    const std::vector<int>& ids = distinct ? stored : merged;
    if (ids.size() == 4) return CutQuadByLine2D(ids, this, p1, p2, out1, out2, nodes);
    if (ids.size() == 3) return CutTriangleTouchingLine2D(ids, this, p1, p2, out1, nodes);
    // No other kind of element takes part in a line cut; kept whole, it stays in the table.
    out1.AppendWhole(*this);
    return 1;
}
