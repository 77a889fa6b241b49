#pragma once
// A finite element of a data set: ids, node ids, element values and the
// faces that are drawn; its kind, local faces and normals; its topology
// step (element_topology.cpp) and its geometric tests against points,
// segments, cylinders, arcs and planes (element_geometry.cpp).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/box3.h"
#include "foundation/geometry_hpoint.h"
#include "foundation/mpoint3.h"
#include "mesh/element_shape.h"
#include "mesh/face_key.h"
#include "mesh/node_id_list.h"

class CCell;
class CFileObject;
class LineCutElements;
struct OutlineCutPass;

class CElement {
public:
    // No kind has more than eight distinct nodes; a further id is refused.
    static constexpr int kMaxNodeIds = 8;

    explicit CElement(CFileObject* owner);

    // Ids back to -1, values back to three zeros, node ids emptied; the owner
    // and the visible faces stay.
    void Clear();
    // Same owner, ids and node ids; fresh values and no visible faces.
    std::unique_ptr<CElement> Clone() const;

    int GetMaterialId() const { return m_materialId; }
    void SetMaterialId(int id) { m_materialId = id; }
    int GetElementID() const { return m_elementId; }
    void SetElementID(int id) { m_elementId = id; }
    CFileObject* getOwerFile() const { return m_owner; }

    // Element values by variable position; 0 to 2 stand for X, Y, Z and stay 0.
    const std::vector<double>& GetElementDatas() const;
    void AppendData(double value);
    // 0.0 for a position outside the values.
    double GetData(int index) const;
    // Stores the value at the index, growing the values with zeros up to it.
    void SetData(int index, double value);
    // Back to the three zeros a new element holds.
    void ResetDatas() { m_values.reset(); }
    // By name in the owner's variable list: 1 with the value, else 0 with 0.0.
    int GetDataValueByName(const std::string& name, double& out) const;

    // Node ids as stored, repetitions kept.
    const NodeIdList& GetOrigCellIds() const { return m_nodeIds; }
    // True when appended. A negative id is refused with "加载单元数据时，存在错
    // 误的节点号,添加失败!", a ninth id with "加载单元数据时，文件存在错误,添加失
    // 败!"; id 0 is ignored silently.
    bool AppendCellID(const int& id);
    // Room for that many node ids (a reader that knows the row).
    // Appends to `out` each stored id it does not hold yet, in stored order.
    void GetCellIds(std::vector<int>& out) const;
    // The kind from the owner's mode and the distinct node count.
    ElementKind GetKind() const;

    // Local numbers (from 1) of the faces that are drawn; a number may stand twice.
    const std::vector<int>& GetVisibleFaceIndexs() const;
    int GetVisibleFaceSize() const { return static_cast<int>(GetVisibleFaceIndexs().size()); }
    void AddVisibleFaceIndex(int face);
    void RemoveVisibleFaceIndex(int face);  // the first occurrence
    void SetVisibleFaceIndexs(const std::vector<int>& faces);
    void ResetVisibleFaceIndexs() { m_visibleFaces.reset(); }

    // Node ids of a local face. Without an owner nothing happens. For a face
    // number the kind does not have, a hexahedron leaves `nodes` resized to
    // 4 and a tetrahedron to 3 (unfilled), other kinds leave it unchanged.
    void GetFaceIds(int face, std::vector<int>& nodes) const;
    // The local face whose nodes are given (3D), or the edge (2D: 1 = N0 N1,
    // 2 = N1 N2, 3 = N2 N3 or N2 N0, 4 = N3 N0); -1 when none matches.
    int GetFaceIds(const std::vector<int>& nodes) const;
    // A representative inner point; (0, 0, 0) without an owner.
    MPoint3 GetMidPt() const;
    MPoint3 GetFaceMidPt(int face) const;
    // Nominal normals by kind and face number; any 2D element (0, 0, -1).
    HPoint GetFaceNormal(int face) const;
    // The normal of the lowest-numbered face that holds the node.
    HPoint GetFaceNormalByCellId(int id) const;
    // Smallest / largest node value at a position over the stored node ids
    // (2e63 / -2e63 without nodes); 0.0 without a node table.
    double GetMinValue(int index) const;
    double GetMaxValue(int index) const;
    // The same over the nodes of one face, the variable named in the
    // current data set (a node without it counts as 0.0).
    double GetFaceMinValue(const std::string& name, int face) const;
    double GetFaceMaxValue(const std::string& name, int face) const;
    // The key of the stored node ids, repetitions included (MakeFaceKey).
    std::string ToString() const;

    // ---- Topology ----
    // Fixes the data set's mode on the first element, then toggles every
    // face of the element in the element table's face-key map: a face met a
    // second time is removed, so the survivors are the boundary faces.
    void BuildTopo();
    // The most faces an element kind has.
    static constexpr std::size_t kMaxFaces = 6;
    // The keys of the faces BuildTopo toggles under the data set's mode as
    // it stands (local face f + 1 at keys[f]); their count. For readers that
    // work them out on many threads and toggle them in row order.
    std::size_t TopologyFaces(std::array<CFaceKey, kMaxFaces>& keys) const;
    void Build3DTopo();
    void Build2DTopo();
    // Toggles one face (at most CFaceKey::kMaxIds nodes); the normal is not used.
    void BuildFace(std::vector<int> nodes, const HPoint& normal, int face);

    // ---- Geometric tests (1 yes, 0 no) ----
    // Boundary points are inside. 2D: triangle, quadrilateral; 3D:
    // tetrahedron, hexahedron; other kinds 0.
    int IsPointInsideElement(const MPoint3& point) const;
    // Whether the segment crosses an edge (2D) or face (3D). The crossing
    // map (key: sorted ids "%d-") records decided edges and faces for
    // neighbours; new crossing points are appended to `points`.
    int IsCrossElementByLine(const MPoint3& p1, const MPoint3& p2, std::vector<MPoint3>& points,
                             std::map<std::string, int>& crossings) const;
    // The line cut (body in cutting/): appends to out1 what stands in the
    // element's place (its copy, or its pieces along the segment p1-p2),
    // the crack elements of zero area also to out2, and the nodes it makes
    // to the run's key map. 1 when replaced (or of a kind no line cut
    // takes), else 0; nothing in a 3D data set or without owner.
    int IsCrossElementByLine(const MPoint3& p1, const MPoint3& p2, LineCutElements& out1, std::vector<CElement*>& out2,
                             std::map<std::string, std::map<int, std::unique_ptr<CCell>>>& nodes) const;
    // Whether a node lies in the cylinder around the segment p1-p2.
    int IsCrossElementByCylinder(const MPoint3& p1, const MPoint3& p2, const double& radius) const;
    // Whether a node lies in the circular segment on the direction's side of
    // the chord.
    int IsCrossElementByArc(MPoint3 centre, MPoint3 direction, double radius, MPoint3 chordStart,
                            MPoint3 chordEnd) const;
    // Whether the element straddles the plane quadrilateral (first four points).
    int IsCrossElementByPlane_new(const std::vector<MPoint3>& polygon) const;
    // Whether it touches or straddles the plane with a node's foot in the
    // quadrilateral.
    int IsCrossElementByPlane(const std::vector<MPoint3>& polygon) const;
    // ---- Outline cuts of a 2D mesh (bodies in cutting/) ----
    // Each appends to the pass what stands in the element's place: a clone,
    // or its triangles along the outline; the clones and triangles inside
    // the outline also go to the pass's inside list. 1 when the element is
    // inside or was split, else 0. An element of a 3D data set, or without
    // owner, adds nothing and gives 0 (the _2D forms included); an element
    // that is neither a triangle nor a quadrilateral is kept as a clone.
    int IsCrossElementByRectangle(const MPoint3& c1, const MPoint3& c2, OutlineCutPass& pass) const;
    int IsCrossElementByRectangle_2D(const MPoint3& c1, const MPoint3& c2, OutlineCutPass& pass) const;
    // A radius that is not above 0 adds nothing (0); the normal is not used.
    int IsCrossElementByCircle(const MPoint3& centre, const double& radius, const MPoint3& normal,
                               OutlineCutPass& pass) const;
    int IsCrossElementByCircle_2D(const MPoint3& centre, const double& radius, OutlineCutPass& pass) const;
    // Whether the circle crosses the element (0 in a 3D data set).
    int IsCrossElementByCircle(const MPoint3& centre, const double& radius, const MPoint3& normal) const;
    int IsCrossElementByCircle_2D(const MPoint3& centre, const double& radius) const;
    // The horseshoe outline on the chord p1-p2 toward p3 with the arc of
    // radius r; the normal is not used. A radius not above 0 adds nothing.
    int IsCrossElementByMTShape(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, const double& r,
                                const MPoint3& normal, OutlineCutPass& pass) const;
    int IsCrossElementByMTShape_2D(const MPoint3& p1, const MPoint3& p2, const MPoint3& p3, const double& r,
                                   OutlineCutPass& pass) const;
    // Appends the point unless it equals the list's last or first point
    // (1e-7 in x and in y); the walk of a boundary into a polygon.
    static void PushBackPointToList(std::vector<MPoint3>& list, MPoint3 point);

    // Box of the nodes the node table resolves; the empty box without any.
    Box3 GetBox() const;
    bool IsOwerCell(int id) const;
    // True when a corner of the element's box lies in the box.
    bool IsBelongBox(Box3 box) const;
    // Estimated bytes: 8 + 8 per value + 4 per distinct node + 4 per visible face.
    double getMemory() const;

protected:
    bool IsInsideTriangle(const MPoint3* corners, const MPoint3& point) const;
    bool IsInsideQuad(const MPoint3* corners, const MPoint3& point) const;
    double GetTetrahedronVolume(MPoint3 a, MPoint3 b, MPoint3 c, MPoint3 d) const;
    int IsPointInsideElement_2D(const MPoint3& point) const;
    int IsPointInsideElement_3D(const MPoint3& point) const;
    int IsCrossElementByLine_2D(const MPoint3& p1, const MPoint3& p2, std::vector<MPoint3>& points,
                                std::map<std::string, int>& crossings) const;
    int IsCrossElementByLine_3D(const MPoint3& p1, const MPoint3& p2, std::vector<MPoint3>& points,
                                std::map<std::string, int>& crossings) const;
    int ComputeCrosseElement_2D(std::vector<int>& edge, MPoint3 start, MPoint3 end, MPoint3 p1, MPoint3 p2,
                                std::vector<MPoint3>& points, std::map<std::string, int>& crossings) const;
    int ComputeCrosseElement_3D(std::vector<int>& face, MPoint3* corners, int count, double* p1, double* p2,
                                std::vector<MPoint3>& points, std::map<std::string, int>& crossings) const;

private:
    DistinctNodeIds Distinct() const { return DistinctNodeIds(m_nodeIds); }
    bool OwnerIs3D() const;
    // Position of a node; (0, 0, 0) when it cannot be resolved.
    MPoint3 NodePoint(int id) const;
    void DecideModeOfOwner(const DistinctNodeIds& distinct) const;
    void ToggleFaces(const DistinctNodeIds& distinct, ElementKind kind);
    static std::size_t FaceKeys(const DistinctNodeIds& distinct, ElementKind kind, std::array<CFaceKey, kMaxFaces>& keys);
    void ToggleFace(const CFaceKey& key, int face);
    // Extreme of the values at a position over the nodes the table resolves.
    double NodeValueExtreme(std::span<const int> nodeIds, int index, bool largest) const;
    double FaceValueExtreme(const std::string& name, int face, bool largest) const;
    // Positions of the nodes that the node table resolves.
    std::vector<MPoint3> ResolvedNodePoints() const;

    int m_materialId = -1;
    int m_elementId = -1;
    CFileObject* m_owner;
    // Null while the values are the three zeros every element begins with:
    // a million elements then keep no values of their own.
    std::unique_ptr<std::vector<double>> m_values;
    NodeIdList m_nodeIds;
    // Null while no face is drawn, as for the inner elements of a solid.
    std::unique_ptr<std::vector<int>> m_visibleFaces;
};
