#pragma once
// The blanking of one 3D data set: applies the document's conditions to the
// visible faces of its elements, closes the hole by the boundary of the
// elements that a condition value cuts through, and restores the faces the
// elements showed before the first blanking.
#include <string>
#include <vector>

#include "mesh/face_key_map.h"

class CConstraint;
class CContourData;
class CElement;
class CFileObject;

class CBlankTable {
public:
    explicit CBlankTable(CFileObject* owner) : m_owner(owner) {}
    ~CBlankTable() { Clear(); }
    CBlankTable(const CBlankTable&) = delete;
    CBlankTable& operator=(const CBlankTable&) = delete;

    // Starts from the faces recorded before blanking (recording them on the
    // first call), applies every active condition in order and, unless
    // boundaryOnly, shows the boundary of the cut elements that stay.
    void UpdateBlank(std::vector<CConstraint*>& conditions, int boundaryOnly);
    // Every element that has recorded faces gets them back; the next update
    // records afresh.
    void DeleteBlank();

protected:
    void UpdateBlank(const CConstraint* condition);
    void UpdateElementVisibleFaceIndex(int position);
    // Keeps the cut elements that every active condition keeps.
    void FilterElement(const std::vector<CConstraint*>& conditions);
    // Toggles the element's faces into the rebuilt faces: a face met twice
    // (shared by two cut elements) goes again.
    void BuildElement(int id);
    void BuildFace(const std::vector<int>& nodes, const CElement* element, int face);
    void RecordElementVisibleFaceIndex();
    void ResetElementVisibleFaceIndex();
    void Clear();

private:
    // The document's variable of the name, null without one.
    static const CContourData* DocumentVariable(const std::string& name);
    // Position of the name in the data set's own variable list, -1 when absent.
    int OwnPosition(const std::string& name) const;

    std::string m_variable;
    float m_value = 0.0f;
    int m_kind = 0;
    int m_boundaryOnly = 0;
    bool m_first = true;
    CFileObject* m_owner;
    std::vector<int> m_cutElements;  // ids of the cut elements
    CFaceKeyMap m_rebuiltFaces;      // face key -> (face, element id)
    // Visible faces before blanking, by element id; only ids marked recorded count.
    std::vector<std::vector<int>> m_recordedFaces;
    std::vector<char> m_recorded;
};
