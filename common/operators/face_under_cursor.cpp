/*
 * Narrows the displayed faces down to those under a window point and keeps the one whose plane is
 * closest to the model point there. FindFaceUnderCursor works out the model point and the
 * projection once, then feeds a NearestFace either from the shell's face hierarchy or from a full
 * scan. Both routes end in NearestFace::Offer, which makes the exact tests, so the shell only
 * saves work. The answers agree as long as both routes number the faces alike.
 */
#include "operators/face_under_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/geometry.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "operators/displayed_faces.h"
#include "operators/window_projection.h"
#include "platform/scene/database.h"
#include "platform/scene/item.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/scene/shell.h"

namespace scene = plat::scene;

namespace {

// The nearest face met so far; `order` is the face's place among the
// displayed faces in element order, which decides ties however the faces
// are visited.
class NearestFace {
public:
    // Keeps references to the cell table and the projection, so both must outlive it.
    NearestFace(const CCellTable& cells, const CWindowProjection& projection, const HPoint& windowPoint,
                const HPoint& modelPoint)
        : m_cells(cells), m_projection(projection), m_windowPoint(windowPoint), m_modelPoint(modelPoint) {}

    // Missing data is ruled out first, then the projection is tested and last the plane; a refused
    // face leaves the best one untouched. The two vectors are members so that their storage is
    // reused from face to face.
    void Offer(CElement* element, int face, std::int64_t order) {
        m_ids.clear();
        element->GetFaceIds(face, m_ids);
        if (m_ids.size() < 3) return;
        m_polygon.clear();
        for (int id : m_ids) {
            const CCell* node = m_cells.GetCellById(id);
            if (node == nullptr) return;
            const MPoint3 at = node->GetCellPoint();
            m_polygon.emplace_back(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z));
        }
        if (!IsWindowPointInProjection(m_projection, m_windowPoint, m_polygon.data(), static_cast<int>(m_polygon.size()))) {
            return;
        }
        HPoint normal;
        scene::Compute_Cross_Product(m_polygon[0] - m_polygon[1], m_polygon[2] - m_polygon[1], normal);
        if (normal == HPoint{}) return;  // collinear corners: no plane
        HPoint foot;
        const double distance = DistanceOfPointToFace(m_modelPoint, normal, m_polygon[0], foot);
        // NaN compares false with everything, so it would slip through the next test and be stored
        // as the nearest face.
        if (!std::isfinite(distance)) return;
        // Strictly nearer wins; at an equal distance the earlier face stays.
        if (distance > m_distance || (distance == m_distance && (m_best.element == nullptr || order > m_order))) return;
        // If order 7 is held at distance 2.0, order 3 at 2.0 replaces it and order 9 at 2.0 does
        // not.
        m_distance = distance;
        m_order = order;
        m_best.element = element;
        m_best.face = face;
        m_best.planePoint = m_polygon[0];
        m_best.normal = normal;
    }

    const CFaceUnderCursor& Best() const { return m_best; }

private:
    const CCellTable& m_cells;
    const CWindowProjection& m_projection;
    HPoint m_windowPoint;
    HPoint m_modelPoint;
    CFaceUnderCursor m_best;
    double m_distance = 2147483647.0;
    std::int64_t m_order = 0;
    std::vector<int> m_ids;
    std::vector<HPoint> m_polygon;
};

// Every displayed face, in element order.
void ScanAllFaces(const CElementTable& elements, NearestFace& nearest) {
    // Faces that Offer refuses are counted too, which keeps the number equal to the shell's number
    // for the same face.
    std::int64_t order = 0;
    ForEachDisplayedFace(elements, [&](CElement* element, int face) { nearest.Offer(element, face, order++); });
}

// The data set's shell when it still shows the nodes where they are, with
// one recorded element face per shell face.
const scene::Shell* UndisplacedShell(const CFileObject& dataSet) {
    // Null sends the caller to the full scan. A displaced shell has bounds that no longer fit the
    // node table positions Offer tests, so its hierarchy could leave out the right face.
    const CShellOrder& order = dataSet.GetShellOrder();
    if (dataSet.GetShellKey() == scene::kNoKey || order.displaced) return nullptr;
    const scene::Geometry* geometry = scene::CurrentDatabase().Tree().FindGeometry(dataSet.GetShellKey());
    const scene::Shell* shell = geometry ? std::get_if<scene::Shell>(&geometry->Data()) : nullptr;
    if (shell == nullptr) return nullptr;
    // Both lists are later indexed by shell face number without a further check, so a shell of 12
    // faces is used only with 12 entries in each.
    const auto faces = static_cast<std::size_t>(shell->FaceCount());
    return order.faceElements.size() == faces && order.faceIndexes.size() == faces ? shell : nullptr;
}

// Only the shell faces whose projected bounds may hold the point: the
// shell's face hierarchy narrows a million faces down to a few. The shell
// is built from the displayed faces in element order, so a shell face's
// number is its place in the full scan and ties go the same way.
void ScanFacesNearPoint(const scene::Shell& shell, const CShellOrder& order, const CElementTable& elements,
                        const CWindowProjection& projection, const HPoint& windowPoint, NearestFace& nearest) {
    // The box test only has to avoid dropping a possible face, as Offer makes the exact one. Faces
    // may arrive in another order than in the full scan, hence the shell face number as the order.
    shell.Faces().Query([&](const scene::Box& box) { return projection.MayHold(box, windowPoint); },
                        [&](std::uint32_t shellFace) {
                            CElement* element = elements.GetElementById(order.faceElements[shellFace]);
                            if (!IsDisplayedElement(elements, element)) return;
                            const int face = order.faceIndexes[shellFace];
                            // The visible faces are looked up again, so a face that the shell
                            // recorded but that is no longer visible is not offered.
                            const std::vector<int>& visible = element->GetVisibleFaceIndexs();
                            if (std::find(visible.begin(), visible.end(), face) == visible.end()) return;
                            nearest.Offer(element, face, shellFace);
                        });
}

}  // namespace

bool IsWindowPointInProjection(const CWindowProjection& projection, const HPoint& windowPoint, const HPoint* polygon,
                               int count) {
    if (polygon == nullptr || count < 3) return false;
    std::vector<MPoint3> projected;
    projected.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const HPoint p = projection.ToWindow(polygon[i]);
        projected.emplace_back(p.x, p.y, p.z);
    }
    // After projection the polygon is looked at along the window's depth axis, so that axis serves
    // as the normal, not the face's own.
    const double normal[3] = {0, 0, 1};
    const double point[3] = {windowPoint.x, windowPoint.y, windowPoint.z};
    return IsInsidePolygon(projected.data(), count, normal, point) != 0;
}

CFaceUnderCursor FindFaceUnderCursor(CTqModelView* modelView, const HPoint& windowPoint, const CFileObject& dataSet) {
    HTqBaseView* view = modelView ? modelView->getTqBaseView() : nullptr;
    if (view == nullptr) return {};
    int hits = -1;
    const HPoint modelPoint =
        CComFunction::TranslateWindowsPointToPartsPoint(modelView, HPoint(windowPoint.x, windowPoint.y, 0), hits);
    CFaceUnderCursor result;
    const CCellTable* cells = dataSet.GetCellTable();
    const CElementTable* elements = dataSet.GetElementTable();
    if (cells != nullptr && elements != nullptr) {
        const CWindowProjection projection(view);
        NearestFace nearest(*cells, projection, windowPoint, modelPoint);
        if (const scene::Shell* shell = UndisplacedShell(dataSet)) {
            ScanFacesNearPoint(*shell, dataSet.GetShellOrder(), *elements, projection, windowPoint, nearest);
        } else {
            ScanAllFaces(*elements, nearest);
        }
        result = nearest.Best();
    }
    // Best() has replaced the whole result, so these two are filled in last; they are also set
    // here when a table is missing or no face was found.
    result.modelPoint = modelPoint;
    result.hits = hits;
    return result;
}
