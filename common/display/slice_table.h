#pragma once
// The cut of one 3D data set by a plane across the X, Y or Z axis: the
// crossed elements' edges are cut, each cut edge gets one node on the
// plane (shared by every element that shares the edge) with the values
// interpolated along it, and each element's cut polygon becomes a triangle,
// a quadrilateral or, for a hexagon, four triangles.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CCell;
class CFace;
class CFileObject;

// An element edge of the cut, by its two node ids as met first.
struct MLine {
    int first;
    int second;
    int newCellId = -1;  // the plane node made on this edge; -1 while uncut
    CFileObject* owner;
};

// An element face of the cut: its edges in the order of its node loop.
struct MFace {
    std::vector<MLine*> lines;
};

struct MElement {
    int materialId;
    int elementId;
    std::vector<MFace*> faces;
};

class CSliceTable {
public:
    explicit CSliceTable(CFileObject* owner);
    ~CSliceTable();
    CSliceTable(const CSliceTable&) = delete;
    CSliceTable& operator=(const CSliceTable&) = delete;

    // Replaces the cut by that of the plane across the axis ("X", "Y" or
    // "Z", a name of the document's variables) at the position.
    void ComputeSlices(const std::string& axis, float position);
    // The slice's faces; they stay owned by the table.
    std::list<CFace*> GetFaces() const;
    // The plane node of that id; null when there is none.
    CCell* GetCellById(int id) const;
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }

private:
    void Clear();
    void BuildElement(int elementId);
    // `nodes` holds the face's loop; the first id is appended to close it.
    void BuildMFace(std::vector<int>& nodes, MElement* element);
    MLine* FindByLineString(int a, int b) const;
    MFace* FindByFaceString(const std::vector<int>& nodes) const;
    void ComputeIntersect(float position, MElement* element, double axisMinimum);
    void AddNewCellData(CCell* node, const CCell* a, const CCell* b) const;
    // The plane node of a cut edge, or null when the plane misses it.
    CCell* CutEdge(MLine& line, double m, double axisMinimum);
    void AppendFaces(const std::vector<int>& cutList, const MElement& element);

    int m_nextCellId = 0;
    std::string m_axis;
    int m_axisIndex = -1;  // 0, 1 or 2 for X, Y, Z
    std::list<std::unique_ptr<CFace>> m_faces;
    std::map<int, std::unique_ptr<CCell>> m_cells;
    CFileObject* m_owner;
    std::map<std::pair<int, int>, std::unique_ptr<MLine>> m_lines;
    std::map<std::vector<int>, std::unique_ptr<MFace>> m_elementFaces;
    std::vector<std::unique_ptr<MElement>> m_elements;
};
