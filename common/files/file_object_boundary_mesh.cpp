// The boundary mesh of a data set (the edges that belong to one element
// only, in the segment "BoundaryMesh"), the choice between it and the full
// mesh edges, and the iso-value line piece across one polygon.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "display/contour_data.h"
#include "display/contour_line_table.h"
#include "display/slice_table.h"
#include "files/boundary_edges.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/face.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

namespace {

// Gathers mesh edges into a CBoundaryEdges, draws the ones it reports as open, and works out where
// a level crosses a polygon. DrawBoundaryMesh collects the lines through the 2D or the 3D builder
// and DrawOpenEdges, and while those lines exist it only makes their segment visible again. Level
// lines run from ShowSameValueLineOnSlicesFace through LoadLineOf to DrawLevelLines. The point
// list passed between them holds line pieces as consecutive pairs, so whatever appends to it must
// add two points at a time.
constexpr const char* kBoundaryMesh = "BoundaryMesh";
constexpr const char* kBoundaryVisibility = "everything=off,edges=on,lines=on";

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// Edges of the solid kinds as pairs of positions in the distinct node list.
struct EdgeTable {
    // Number of rows of pairs in use. The rows after it are zero-filled, so a loop running past
    // count would add the false edge 0-0.
    int count;
    int pairs[12][2];
};
constexpr EdgeTable kHexahedronEdges{
    12, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 0}, {5, 1}, {6, 2}, {7, 3}, {7, 4}, {4, 5}, {5, 6}, {6, 7}}};
constexpr EdgeTable kPrismEdges{9, {{0, 1}, {1, 2}, {2, 0}, {3, 0}, {4, 1}, {5, 2}, {5, 3}, {3, 4}, {4, 5}}};
// Position 4 is the apex, joined to each of 0 to 3, and 0-1-2-3 is the base ring, so the node
// order of an element must follow this layout.
constexpr EdgeTable kPyramidEdges{8, {{0, 1}, {1, 4}, {4, 0}, {1, 2}, {2, 4}, {2, 3}, {3, 4}, {3, 0}}};
constexpr EdgeTable kTetrahedronEdges{6, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}, {3, 1}}};

// The solid kind is told from the number of distinct nodes alone: 6 gives the prism with its nine
// edges. A count without a table gives null, which the caller has to test.
const EdgeTable* EdgesOf(int distinctNodes) {
    switch (distinctNodes) {
        case 8:
            return &kHexahedronEdges;
        case 6:
            return &kPrismEdges;
        case 5:
            return &kPyramidEdges;
        case 4:
            return &kTetrahedronEdges;
        default:
            return nullptr;
    }
}

}  // namespace

// Existing lines are reused, not recomputed. To get a boundary for changed elements or
// displacements, the old lines must go first, as happens when BuildHoops deletes the whole segment
// tree.
void CFileObject::DrawBoundaryMesh() {
    if (!OpenSegment(m_key)) return;
    scene::Open_Segment(kBoundaryMesh);
    const bool built = scene::Show_Existence("lines") > 0;
    if (built) scene::Set_Visibility(kBoundaryVisibility);
    scene::Close_Segment();
    // Both segments are closed before any building starts, because DrawOpenEdges opens the same
    // two again from the top.
    scene::Close_Segment();
    if (built) return;
    if (Is3DMode()) {
        BuildFor3DBoundarymesh();
    } else {
        BuildFor2DBoundarymesh();
    }
}

// The lines stay in the segment and are only made invisible, which is what lets DrawBoundaryMesh
// bring them back without collecting the edges again.
void CFileObject::HideBoundaryMesh() {
    if (!OpenSegment(m_key)) return;
    scene::Open_Segment(kBoundaryMesh);
    scene::UnSet_Visibility();
    scene::Set_Visibility("everything=off");
    scene::Close_Segment();
    scene::Close_Segment();
}

// With both switches on, the call returns at once and leaves the visibility of both segments as it
// was. Otherwise the mesh edges follow their switch and the boundary is drawn or hidden to match
// its own.
void CFileObject::ShowMesh(int showMeshEdges, int showBoundaryMesh) {
    if (showMeshEdges && showBoundaryMesh) return;
    if (OpenSegment(m_meshKey)) {
        scene::Set_Visibility(showMeshEdges ? "edges = on" : "edges = off");
        scene::Close_Segment();
    }
    if (showBoundaryMesh) {
        DrawBoundaryMesh();
    } else {
        HideBoundaryMesh();
    }
}

void CFileObject::BuildFor2DBoundarymesh() {
    if (ActiveDocument() == nullptr) return;
    // A quadrilateral has four sides.
    CBoundaryEdges edges(4 * static_cast<std::size_t>(m_elements->GetElementSize()));
    std::vector<int> ring;
    for (const CElement* element : m_elements->GetElements()) {
        if (element == nullptr) continue;
        ring.clear();
        element->GetCellIds(ring);
        if (ring.empty()) continue;
        // The first node is repeated at the end so that the closing side is included: ids 4, 9, 7
        // become 4, 9, 7, 4 and give the sides 4-9, 9-7 and 7-4.
        ring.push_back(ring.front());
        for (std::size_t k = 1; k < ring.size(); ++k) edges.IsNWSide(ring[k - 1], ring[k]);
    }
    DrawOpenEdges(edges);
}

void CFileObject::BuildFor3DBoundarymesh() {
    if (ActiveDocument() == nullptr) return;
    // A hexahedron has twelve edges.
    CBoundaryEdges edges(12 * static_cast<std::size_t>(m_elements->GetElementSize()));
    for (int id = 1; id <= m_elements->GetElementSize(); ++id) {
        const CElement* element = m_elements->GetElementById(id);
        if (element == nullptr) continue;
        // Repeated node ids are counted once, so an element listing 1 2 3 3 5 6 7 7 has six
        // distinct nodes and is handled as a prism.
        const DistinctNodeIds nodes(element->GetOrigCellIds());
        const EdgeTable* table = EdgesOf(nodes.count);
        // An element whose distinct node count has no edge table adds nothing to the boundary.
        if (table == nullptr) continue;
        for (int e = 0; e < table->count; ++e) {
            edges.IsNWSide(nodes.ids[static_cast<std::size_t>(table->pairs[e][0])],
                           nodes.ids[static_cast<std::size_t>(table->pairs[e][1])]);
        }
    }
    DrawOpenEdges(edges);
}

void CFileObject::DrawOpenEdges(const CBoundaryEdges& edges) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    // The step-result playback shows the mesh moved by its displacements.
    const bool deformed = document->GetShowProp().m_showMode == STRENGTH_MODE;
    std::vector<scene::Point> points;
    const auto pointOf = [&](const CCell& node) {
        MPoint3 at = node.GetCellPoint();
        if (deformed) {
            const MPoint3 moved = m_cells->GetCellDisplacement(node.GetCellId());
            at = MPoint3(at.x + moved.x, at.y + moved.y, at.z + moved.z);
        }
        return scene::Point(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z));
    };
    for (const auto& [first, second] : edges.OpenEdges()) {
        const CCell* a = m_cells->GetCellById(first);
        const CCell* b = m_cells->GetCellById(second);
        // Both ends are checked before either is added. A single point left over would shift the
        // pairing of all the lines after it.
        if (a == nullptr || b == nullptr) continue;
        points.push_back(pointOf(*a));
        points.push_back(pointOf(*b));
    }
    // With no points nothing is inserted, so the next DrawBoundaryMesh finds no lines and collects
    // the edges again.
    if (points.empty() || !OpenSegment(m_key)) return;
    scene::Open_Segment(kBoundaryMesh);
    scene::Set_Visibility(kBoundaryVisibility);
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) scene::Insert_Line(points[k], points[k + 1]);
    scene::Close_Segment();
    scene::Close_Segment();
}

// A level passing exactly through a corner is found on both sides meeting there. Dropping the
// repeat keeps the count of two that LoadLineOf requires.
void CFileObject::AppendPoint(MPoint3 point, std::vector<MPoint3>& points) {
    for (const MPoint3& known : points) {
        if (known.equal(point)) return;
    }
    points.push_back(point);
}

void CFileObject::LoadLine(std::vector<int> nodeIds, std::vector<HPoint>& points, double value) {
    if (m_cells == nullptr) return;
    // The null test above matters because the lookup passed on here uses m_cells without checking
    // it again.
    LoadLineOf(nodeIds, points, value, [this](int id) { return m_cells->GetCellById(id); });
}

// Walks the sides of the polygon, collects the distinct points where the level is met, and appends
// them to points only if there are exactly two. For corner values 0, 10, 10 and level 5, the first
// and last sides each give their midpoint and the middle side gives none, so one piece results.
// Existing entries in points are kept, so the caller clears the list when it starts a new level.
void CFileObject::LoadLineOf(const std::vector<int>& nodeIds, std::vector<HPoint>& points, double value,
                             const std::function<const CCell*(int)>& nodeOf) {
    if (m_variables == nullptr || nodeIds.empty()) return;
    const std::string& name = m_variables->GetCurrentContourDataName();
    // The variable reference is made anew only when the current name changes, since this runs once
    // for every polygon and level.
    if (name != m_isoVariableName) {
        m_isoVariableName = name;
        m_isoVariable = CVariableRef(name);
    }
    const CContourData* variable = m_isoVariable.Get(*m_variables);
    // Without a variable the position is -1 and every corner counts as 0.0, so a level other than
    // 0 meets no side.
    const int position = variable ? variable->GetIndex() : -1;
    constexpr double kAtLevel = 1e-14;
    // start + |other - start| * fraction along the unit vector towards other.
    const auto between = [](const MPoint3& start, const MPoint3& other, double fraction) {
        MPoint3 direction = other - start;
        const double distance = direction.length();
        if (distance == 0) return start;
        direction.normalize();
        const double step = distance * fraction;
        return MPoint3(start.x + step * direction.x, start.y + step * direction.y, start.z + step * direction.z);
    };
    std::vector<MPoint3> found;
    for (std::size_t i = 0; i < nodeIds.size(); ++i) {
        const CCell* nodeA = nodeOf(nodeIds[i]);
        // The remainder closes the polygon: in a triangle, i = 2 pairs the last node with node 0.
        const CCell* nodeB = nodeOf(nodeIds[(i + 1) % nodeIds.size()]);
        if (nodeA == nullptr || nodeB == nullptr) continue;
        const double a = position >= 0 ? nodeA->GetData(position) : 0.0;
        const double b = position >= 0 ? nodeB->GetData(position) : 0.0;
        const MPoint3 pa = nodeA->GetCellPoint();
        const MPoint3 pb = nodeB->GetCellPoint();
        const bool aAt = std::fabs(a - value) < kAtLevel;
        const bool bAt = std::fabs(b - value) < kAtLevel;
        if (a > b) {
            if (aAt) {
                AppendPoint(pa, found);
            } else if (bAt) {
                AppendPoint(pb, found);
            } else if (b < value && value < a) {
                // Interpolation starts from the end with the lower value in both branches. Two
                // polygons that walk a shared side in opposite directions therefore compute the
                // same point: values 10 and 0 at level 5 give the fraction 0.5 from the lower end.
                AppendPoint(between(pb, pa, (value - b) / (a - b)), found);
            }
        } else if (a < b) {
            if (aAt) {
                AppendPoint(pa, found);
            } else if (bAt) {
                AppendPoint(pb, found);
            } else if (a < value && value < b) {
                AppendPoint(between(pa, pb, (value - a) / (b - a)), found);
            }
        } else if (value == a) {
            AppendPoint(pa, found);
            AppendPoint(pb, found);
        }
    }
    // Touching one corner gives one point, and a triangle lying flat on the level gives three.
    // Neither defines a single line piece, so nothing is added.
    if (found.size() != 2) return;
    for (const MPoint3& point : found) {
        points.emplace_back(static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z));
    }
}

void CFileObject::ShowSameValueLine(int show) {
    if (m_key == plat::scene::kNoKey) return;
    m_contourLines->ShowContourLine(show != 0);
}

void CFileObject::DrawLevelLines(plat::scene::Key segment, const std::vector<HPoint>& points,
                                 const std::string& label) const {
    if (points.size() < 2 || !scene::Open_Segment_By_Key(segment)) return;
    scene::Set_Visibility("lines=on");
    scene::Set_Color("lines=red");
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
        scene::Insert_Line(points[k], points[k + 1]);
        const std::size_t drawn = k / 2 + 1;
        // Every tenth piece carries the label at its first point; the first one labelled has k =
        // 18, since 18 / 2 + 1 = 10.
        if (drawn % 10 == 0) scene::Insert_Text(points[k].x, points[k].y, points[k].z, label);
    }
    scene::Close_Segment();
}

void CFileObject::ShowSameValueLineOnSlicesFace(plat::scene::Key segment) {
    if (segment == 0 || m_variables == nullptr) return;
    const CContourData* variable = m_variables->GetContourData(m_variables->GetCurrentContourDataName());
    if (variable == nullptr) return;
    const std::list<std::string> levels = variable->GetValueList();
    if (levels.empty()) return;
    // The slice's faces name the slice's own nodes.
    const auto sliceNode = [this](int id) -> const CCell* { return m_sliceTable->GetCellById(id); };
    std::vector<HPoint> points;
    for (const std::string& level : levels) {
        points.clear();
        for (const CFace* face : m_sliceTable->GetFaces()) {
            if (face->IsShowFace()) LoadLineOf(face->GetCellIds(), points, CComFunction::atod_Tool(level), sliceNode);
        }
        DrawLevelLines(segment, points, level);
    }
    // Only the first and last levels are compared, so the list may run up or down but has to be
    // ordered. With 100 first and 20 last, the swap gives low = 20 and high = 100.
    double low = CComFunction::atod_Tool(levels.front());
    double high = CComFunction::atod_Tool(levels.back());
    if (low > high) std::swap(low, high);
    // Unlike the levels above, this line is traced over the model's own faces and nodes and drawn
    // into the same segment. The label drops the fraction, so a value of 12.9 is marked 12.
    const auto extremeLine = [&](double value) {
        points.clear();
        for (const auto& [key, face] : m_faces->GetFaces()) {
            if (face->IsShowFace()) LoadLine(face->GetCellIds(), points, value);
        }
        DrawLevelLines(segment, points, plat::sys::Format("%d", static_cast<int>(value)));
    };
    if (variable->GetMinValue() < low) extremeLine(variable->GetMinValue());
    if (variable->GetMaxValue() > high) extremeLine(variable->GetMaxValue());
}
