#pragma once
// An edge of the mesh: its two end nodes and the elements that share it.
#include <string>
#include <vector>

// 0 as constructed; the view's boundary pickers use 2 for a new edge and 1
// for an edge met a second time.
using LineType = int;

class CLine {
public:
    // Appends nodeId for end 0 or 1 (callers add end 0, then end 1); any
    // other end is ignored.
    void AddCell(int end, int nodeId);
    // -1 for an end other than 0 or 1, or an end not added yet.
    int GetCell(int end) const;
    const std::vector<int>& GetCellIds() const { return m_cellIds; }

    // Duplicates are kept.
    void AppendElementID(int id) { m_elementIds.push_back(id); }
    const std::vector<int>& GetElementIDs() const { return m_elementIds; }

    void SetShowLine(bool show) { m_show = show; }
    bool IsShowLine() const { return m_show; }
    void SetLineType(LineType type) { m_lineType = type; }
    LineType GetLineType() const { return m_lineType; }
    void SetOrder(int order) { m_order = order; }
    int GetOrder() const { return m_order; }

    // Largest (smallest) value of the variable over the two end nodes in the
    // active document's current data set, a node without the variable
    // counting as 0; 0 without a current data set.
    float GetMaxValue(const std::string& variable) const;
    float GetMinValue(const std::string& variable) const;

private:
    bool m_show = true;
    std::vector<int> m_cellIds;
    std::vector<int> m_elementIds;
    LineType m_lineType = 0;
    int m_order = 0;
};
