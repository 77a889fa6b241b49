#pragma once
// A polygon of mesh nodes that belongs to one element (the slices build one
// per cut polygon), and the data set's table of faces by face key.
#include <map>
#include <memory>
#include <string>
#include <vector>

class CFace {
public:
    CFace() = default;

    int GetMaterialId() const { return m_materialId; }
    void SetMaterialId(const int& id) { m_materialId = id; }
    int GetElementID() const { return m_elementId; }
    void SetElementID(const int& id) { m_elementId = id; }
    int GetFaceIndex() const { return m_faceIndex; }
    void SetFaceIndex(const int& index) { m_faceIndex = index; }
    bool IsShowFace() const { return m_shown; }
    void SetShowFace(bool shown) { m_shown = shown; }
    const std::vector<int>& GetCellIds() const { return m_nodeIds; }
    void SetCellIds(const std::vector<int>& ids) { m_nodeIds = ids; }
    void AddCell(int id) { m_nodeIds.push_back(id); }

    std::unique_ptr<CFace> Clone() const { return std::make_unique<CFace>(*this); }
    bool IsOwerCell(int id) const;
    bool IsTriangle() const { return m_nodeIds.size() == 3; }
    // The face key of its node ids (MakeFaceKey).
    std::string ToString() const;
    // Largest / smallest node value of the variable over the face's nodes in
    // the current data set (CurrentNodesMaxValue).
    float GetMaxValue(const std::string& name) const;
    float GetMinValue(const std::string& name) const;
    // Estimated bytes: 13 + 4 per node id.
    int getMemory() const { return 13 + 4 * static_cast<int>(m_nodeIds.size()); }

private:
    int m_materialId = -1;
    int m_elementId = -1;
    int m_faceIndex = 0;
    bool m_shown = true;
    std::vector<int> m_nodeIds;
};

class CFaceTable {
public:
    CFaceTable() = default;
    CFaceTable(const CFaceTable&) = delete;
    CFaceTable& operator=(const CFaceTable&) = delete;

    std::map<std::string, std::unique_ptr<CFace>>& GetFaces() { return m_faces; }
    // Sum over the entries of the face's estimate and the key's length.
    double getMemory() const;

private:
    std::map<std::string, std::unique_ptr<CFace>> m_faces;
};
