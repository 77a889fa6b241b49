// Boundary-condition signs of a data set: surface-load arrows on element
// faces ("SurfaceCondition") and triangles of prescribed displacements at
// nodes ("DisplacementBoundary"), each of a fixed size on the screen at the
// zoom at which it is drawn.
#include <cmath>
#include <string>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "markup/mark_style.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/system/encoding.h"

namespace scene = plat::scene;

namespace {

// FlushSigns and the opening function take the same name, so new signs land in the segment that
// was just emptied.
constexpr const char* kSurfaceCondition = "SurfaceCondition";
constexpr const char* kDisplacementBoundary = "DisplacementBoundary";
// With everything off but edges and lines, a triangle shows as an outline and not as a filled
// face.
constexpr const char* kSignVisibility = "everything=off,edges=on,lines=on";
constexpr const char* kSignColour = "lines=(r= 1.0 g=0 b=1.0),edges=(r= 1.0 g=0 b=1.0)";
// Sheet lengths of the signs.
constexpr float kSurfaceSign = 10;
constexpr float kDisplacementSign = 3;

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// Scales an arrow by its load code: from a base length of 10, "222" gives 20, "333" gives 30, and
// other codes, an empty one included, give 10.
float CodeFactor(const std::string& code) {
    if (plat::sys::EqualsNoCase(code, "222")) return 2;
    if (plat::sys::EqualsNoCase(code, "333")) return 3;
    return 1;
}

scene::Point ToPoint(const MPoint3& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// The length is a true distance only for a direction of length one. A negative length goes the
// opposite way, which gives the second base corner of a displacement triangle.
scene::Point Along(const scene::Point& start, float length, const scene::Point& direction) {
    return {start.x + length * direction.x, start.y + length * direction.y, start.z + length * direction.z};
}

// Empties the sign segment in the data set's segment.
void FlushSigns(scene::Key file, const char* segment) {
    // Callers have compared the key with kNoKey before this point. Flushing "." empties the sign
    // segment alone, and each of the two openings needs its own close.
    scene::Open_Segment_By_Key(file);
    scene::Open_Segment(segment);
    scene::Flush_Contents(".", "everything");
    scene::Close_Segment();
    scene::Close_Segment();
}

// Opens the surface segment with the arrow's line style; false without the
// data set's segment.
bool OpenSurfaceSigns(scene::Key file) {
    // A false return leaves nothing open; after true, two segments are open and the caller has to
    // close both.
    if (file == scene::kNoKey || !scene::Open_Segment_By_Key(file)) return false;
    scene::Open_Segment(kSurfaceCondition);
    const std::string style = CMarkStyle::GetLineStyleDefName(1, -1, 5, 0, 1, 2);
    if (!style.empty()) scene::Set_Line_Pattern(style);
    return true;
}

void InsertSurfaceSign(const scene::Point& start, float length, const scene::Point& direction) {
    scene::Set_Visibility(kSignVisibility);
    scene::Set_Color(kSignColour);
    scene::Insert_Line(start, Along(start, length, direction));
}

// Opens the displacement segment with the signs' look; false without the
// data set's segment.
bool OpenDisplacementSigns(scene::Key file) {
    if (file == scene::kNoKey || !scene::Open_Segment_By_Key(file)) return false;
    scene::Open_Segment(kDisplacementBoundary);
    scene::Set_Visibility(kSignVisibility);
    scene::Set_Color(kSignColour);
    return true;
}

// A triangle with its apex at the node on the negative side of the
// direction's axis, and a line from the apex to the middle of its base.
void InsertDisplacementSign(const CCell& node, const std::string& direction, float a) {
    // These defaults serve every direction other than UX and UY. For UX, a node at (10, 0, 0) and
    // a = 2, the base middle is (8, 0, 0) and the corners are (8, 1, 0) and (8, -1, 0).
    scene::Point axis(0, 0, -1);
    scene::Point base(0, 1, 0);
    if (direction == "UX") {
        axis = {-1, 0, 0};
    } else if (direction == "UY") {
        axis = {0, -1, 0};
        base = {1, 0, 0};
    }
    const scene::Point p = ToPoint(node.GetCellPoint());
    const scene::Point t = Along(p, a, axis);
    const scene::Point triangle[3] = {p, Along(t, a / 2, base), Along(t, -a / 2, base)};
    scene::Insert_Polygon(3, triangle);
    scene::Insert_Line(p, t);
}

}  // namespace

// Sends two points sheetLength apart through the window to world coordinates and measures their
// distance there. The result fits the present zoom only, so it is worked out anew for each
// drawing. Without a view, or when a conversion fails, it is 0 and a sign shrinks to a point.
float CFileObject::SignLength(float sheetLength) const {
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    HTqBaseView* view = modelView ? modelView->getTqBaseView() : nullptr;
    if (view == nullptr) return 0;
    const std::string overwrite = scene::Show_Segment(view->GetOverwriteKey());
    const scene::Point start = CComFunction::NoCamaraPtToWindowPt({0, 0, 0});
    const scene::Point end = CComFunction::NoCamaraPtToWindowPt({sheetLength, 0, 0});
    scene::Point worldStart;
    scene::Point worldEnd;
    if (!scene::Compute_Coordinates(overwrite, "local window", start, "world", worldStart) ||
        !scene::Compute_Coordinates(overwrite, "local window", end, "world", worldEnd)) {
        return 0;
    }
    return CComFunction::ComPuteTwoPointDistance(worldStart, worldEnd);
}

// Empties the segment first, so repeated clicks do not pile up arrows, and works out the length
// once to pass it down instead of converting coordinates for each face.
void CFileObject::OnBnClickedButtonFaceWyysAdd() {
    if (m_key == scene::kNoKey) return;
    FlushSigns(m_key, kSurfaceCondition);
    const float length = SignLength(kSurfaceSign);
    if (Is3DMode()) {
        for (const auto& [element, faces] : m_faceLoads) {
            if (faces) DrawSignFace(element, *faces, length);
        }
        // Follows the list of loads, not what was drawn: an entry with a null face map still sets
        // it.
        m_showSurfaceCondition = !m_faceLoads.empty();
    } else {
        // The start nodes lead the three parallel lists. A missing end node becomes null, which
        // Draw2DSignFace skips, and a missing code becomes empty text, which gives factor 1.
        for (std::size_t i = 0; i < m_startNodes2D.size(); ++i) {
            CCell* end = i < m_endNodes2D.size() ? m_endNodes2D[i] : nullptr;
            const std::string code = i < m_faceValues2D.size() ? m_faceValues2D[i] : std::string();
            Draw2DSignFace(m_startNodes2D[i], end, code, length);
        }
        m_showSurfaceCondition = !m_startNodes2D.empty();
    }
}

void CFileObject::DrawSignFace(CElement* element, const std::map<int, std::string>* faces) {
    if (faces != nullptr) DrawSignFace(element, *faces, SignLength(kSurfaceSign));
}

void CFileObject::DrawSignFace(CElement* element, const std::map<int, std::string>& faces, float length) {
    // Tested before the opening, so an early return leaves no segment open.
    if (element == nullptr || faces.empty()) return;
    if (!OpenSurfaceSigns(m_key)) return;
    for (const auto& [face, code] : faces) {
        scene::Point direction;
        scene::Compute_Normalized_Vector(element->GetFaceNormal(face), direction);
        InsertSurfaceSign(ToPoint(element->GetFaceMidPt(face)), length * CodeFactor(code), direction);
    }
    scene::Close_Segment();
    scene::Close_Segment();
}

void CFileObject::Draw2DSignFace(CCell* start, CCell* end, std::string code) {
    Draw2DSignFace(start, end, code, SignLength(kSurfaceSign));
}

void CFileObject::Draw2DSignFace(CCell* start, CCell* end, const std::string& code, float baseLength) {
    if (start == nullptr || end == nullptr) return;
    const float length = baseLength * CodeFactor(code);
    const scene::Point ps = ToPoint(start->GetCellPoint());
    const scene::Point pe = ToPoint(end->GetCellPoint());
    const scene::Point middle((ps.x + pe.x) / 2, (ps.y + pe.y) / 2, (ps.z + pe.z) / 2);
    // The side from end to start, turned by a right angle in the model plane.
    const scene::Point side(ps.x - pe.x, ps.y - pe.y, ps.z - pe.z);
    scene::Point direction;
    // For a start at (0, 0, 0) and an end at (4, 0, 0), side is (-4, 0, 0) and the product is (0,
    // 4, 0), so the arrow leaves (2, 0, 0) along +y. Swapping the nodes turns it to the other
    // side.
    scene::Compute_Cross_Product(side, scene::Point(0, 0, 1), direction);
    scene::Compute_Normalized_Vector(direction, direction);
    if (!OpenSurfaceSigns(m_key)) return;
    InsertSurfaceSign(middle, length, direction);
    scene::Close_Segment();
    scene::Close_Segment();
}

void CFileObject::OnBnClickedButtonWyysAdd() {
    if (m_cells == nullptr || m_key == scene::kNoKey) return;
    FlushSigns(m_key, kDisplacementBoundary);
    // Set before the early return: with three empty maps the old signs are gone and the flag is
    // off.
    m_showDisplacementBoundary = !m_selectedUx.empty() || !m_selectedUy.empty() || !m_selectedUz.empty();
    if (!m_showDisplacementBoundary) return;
    // One opening of the segment and one length for every sign.
    const float length = SignLength(kDisplacementSign);
    if (!OpenDisplacementSigns(m_key)) return;
    const std::pair<const std::map<int, float>*, const char*> directions[] = {
        {&m_selectedUx, "UX"}, {&m_selectedUy, "UY"}, {&m_selectedUz, "UZ"}};
    for (const auto& [values, direction] : directions) {
        // The value plays no part: a prescribed zero gets a sign too, and a node listed in two
        // maps gets a triangle for each. Ids without a cell are passed over.
        for (const auto& [id, value] : *values) {
            if (CCell* node = m_cells->GetCellById(id)) InsertDisplacementSign(*node, direction, length);
        }
    }
    scene::Close_Segment();
    scene::Close_Segment();
}

// Adds one sign to those already in the segment, since nothing is flushed here.
void CFileObject::DrawSign(CCell* node, std::string direction) {
    if (node == nullptr) return;
    const float length = SignLength(kDisplacementSign);
    if (!OpenDisplacementSigns(m_key)) return;
    InsertDisplacementSign(*node, direction, length);
    scene::Close_Segment();
    scene::Close_Segment();
}

// Searches the document's current file, which need not be this object, and takes the first element
// that has visible faces and contains the node. A zero vector means that no element, node or
// current file was found.
HPoint CFileObject::OnitialNormal(CCell* node) {
    HPoint normal(0, 0, 0);
    CTqDocument* document = ActiveDocument();
    const CFileObject* current = document ? document->GetCurrentFile() : nullptr;
    if (node == nullptr || current == nullptr) return normal;
    for (const CElement* element : current->GetElementTable()->GetElements()) {
        if (element == nullptr || element->GetVisibleFaceSize() == 0) continue;
        if (element->IsOwerCell(node->GetCellId())) return element->GetFaceNormalByCellId(node->GetCellId());
    }
    return normal;
}
