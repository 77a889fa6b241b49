/*
 * Keeps a mark's handles both as objects in memory and as markers in the scene, and finds the
 * handle nearest to a position. Create() carries the objects into the scene and
 * ParseContralPoint() rebuilds them from it; one of the two must have run before a point can be
 * moved, because moving needs a marker key. The list owns the objects and the name map only refers
 * to them, so an object's map entries have to go whenever it is deleted.
 */
#include "markup/contral_point.h"

#include <algorithm>
#include <cmath>

#include "foundation/com_function.h"
#include "markup/kq_mark2d_object.h"
#include "markup/mark_style.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/scene/view/base_view.h"
#include "platform/system/encoding.h"
#include "platform/ui/common_dialogs.h"

namespace scene = plat::scene;

namespace {

// Control points are picked within this distance, in sheet millimetres.
constexpr float kPickTolerance = 4.0f;

// The result is never negative, which leaves -1 free to mean that a point cannot be picked.
float Distance(const scene::Point& a, float x, float y, float z) {
    const float dx = a.x - x, dy = a.y - y, dz = a.z - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// A marker key is passed for a point already drawn. Without one the point exists only in memory
// until Create() is called.
CKqContralPoint::CKqContralPoint(std::string name, double x, double y, double z, Key markerKey)
    : m_x(x), m_y(y), m_z(z), m_name(std::move(name)), m_markerKey(markerKey) {}

void CKqContralPoint::Create() {
    if (m_name.empty()) {
        plat::ui::MessageBox("控制点没有名称！");
        return;
    }
    scene::Open_Segment(m_name);
    // Empties a segment left by an earlier call; otherwise a second marker would join the first,
    // whose key is about to be overwritten.
    scene::Flush_Contents(".", "everything");
    scene::Conditional_Style_By_Key(CMarkStyle::GetContralPointStyleKey(), "selected");
    m_markerKey = scene::Insert_Marker(m_x, m_y, m_z);
    scene::Bring_To_Front_By_Key(m_markerKey);
    scene::Set_User_Options("kq_contral_point");
    // A visible point sets nothing of its own and so stays under the parent's markers=off until
    // the selected style applies.
    if (m_visible == 0) scene::Set_Visibility("markers=off");
    scene::Close_Segment();
}

void CKqContralPoint::SetPoint(double x, double y, double z) {
    if (m_markerKey == scene::kNoKey) return;
    // Picking uses these fields and the display uses the marker, so both must change together.
    m_x = x, m_y = y, m_z = z;
    scene::Edit_Marker(m_markerKey, scene::Point(x, y, z));
}

void CKqContralPoint::MovePoint(double dx, double dy, double dz) {
    if (m_markerKey == scene::kNoKey) return;
    // The move starts from the marker's place in the scene, not from m_x, m_y and m_z. SetPoint()
    // then brings the fields into line: a marker at x = 10 moved by 2 puts both at 12.
    scene::Point at;
    if (!scene::Show_Marker(m_markerKey, at)) return;
    SetPoint(at.x + dx, at.y + dy, at.z + dz);
}

float CKqContralPoint::IsSelected(CKqMarkObject* mark, float x, float y, float z) const {
    if (m_visible == 0) return -1;
    const scene::Point p(static_cast<float>(m_x), static_cast<float>(m_y), static_cast<float>(m_z));
    // A null mark fails this cast and goes on to the 3D branch, which answers -1 for it. The 2D
    // branch can therefore use the mark without a check.
    if (dynamic_cast<CKqMark2DObject*>(mark) != nullptr) return IsSelect2DContralPoint(mark, p, x, y, z);
    return IsSelect3DContralPoint(mark, p, x, y, z);
}

float CKqContralPoint::IsSelected(float x, float y, float z) const {
    if (m_visible == 0) return -1;
    return Distance(scene::Point(static_cast<float>(m_x), static_cast<float>(m_y), static_cast<float>(m_z)), x, y, z);
}

// The point is stored in the mark's own coordinates, so a mark shifted by 100 in x has its handle
// at x = 5 compared as 105. Without a segment or a matrix the identity leaves the point as it is.
float CKqContralPoint::IsSelect2DContralPoint(CKqMarkObject* mark, scene::Point p, float x, float y, float z) const {
    scene::Matrix matrix = scene::kIdentityMatrix;
    if (mark->GetMarkKey() != scene::kNoKey && scene::Open_Segment_By_Key(mark->GetMarkKey())) {
        if (!scene::Show_Modelling_Matrix(matrix)) matrix = scene::kIdentityMatrix;
        scene::Close_Segment();
    }
    return Distance(scene::TransformPoint(p, matrix), x, y, z);
}

float CKqContralPoint::IsSelect3DContralPoint(CKqMarkObject* mark, scene::Point p, float x, float y, float z) const {
    scene::HBaseView* view = mark != nullptr ? mark->GetView() : nullptr;
    if (view == nullptr) return -1;
    scene::Point window;
    scene::Compute_Coordinates(scene::Show_Segment(view->GetOverwriteKey()), "world", p, "local window", window);
    // Depth is dropped so that only the position on the sheet counts towards the distance.
    window.z = 0;
    return Distance(CComFunction::WindowPtToNoCamaraPt(window), x, y, z);
}

CKqContralPoints::~CKqContralPoints() { ClearAllContralPoint(); }

// Names are compared exactly, so "A1" and "a1" raise no message. After a duplicate the earlier
// object stays in the list, which still owns it.
void CKqContralPoints::Index(CKqContralPoint* point) {
    if (m_byName.count(point->Name()) != 0) plat::ui::MessageBox("控制点重名");
    m_byName[point->Name()] = point;
}

void CKqContralPoints::AddPoint(const std::string& name, double x, double y, double z) {
    AddPoint(new CKqContralPoint(name, x, y, z));
}

void CKqContralPoints::AddPoint(CKqContralPoint* point) {
    if (point == nullptr) return;
    Index(point);
    m_points.push_back(point);
}

void CKqContralPoints::Create() {
    const Key segment = scene::Open_Segment("ContralPoints");
    scene::Set_Rendering_Options("depth range = (0,0)");
    scene::Set_Visibility("markers=off");
    // Each point opens its sub-segment inside the one opened above, which must stay open until the
    // loop ends.
    for (CKqContralPoint* point : m_points) point->Create();
    scene::Close_Segment();
    scene::Bring_To_Front_By_Key(segment);
}

// Leaves the other points alone; building them again would replace their markers and change their
// keys.
void CKqContralPoints::CreateCtrolPoint() {
    const Key segment = scene::Open_Segment("ContralPoints");
    scene::Set_Rendering_Options("depth range = (0,0)");
    scene::Set_Visibility("markers=off");
    if (!m_points.empty()) m_points.back()->Create();
    scene::Close_Segment();
    scene::Bring_To_Front_By_Key(segment);
}

void CKqContralPoints::ClearAllContralPoint() {
    // The map goes first so that it never refers to deleted objects. Pointers handed out by
    // FindContralPointByName() are invalid after this.
    m_byName.clear();
    for (CKqContralPoint* point : m_points) delete point;
    m_points.clear();
}

int CKqContralPoints::ParseContralPoint(Key key) {
    if (key == scene::kNoKey) return 0;
    // From here on the old points are gone, even if the segment cannot be opened. The result 1
    // means only that a key was given, not that points were found.
    ClearAllContralPoint();
    if (!scene::Open_Segment_By_Key(key)) return 1;
    scene::Open_Segment("ContralPoints");
    scene::Begin_Segment_Search("*");
    std::string path;
    while (scene::Find_Segment(path)) {
        // Takes the last part of the path, so "ContralPoints/p1" gives "p1". Without a slash, npos
        // + 1 wraps to 0 and the whole path is the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        scene::Begin_Contents_Search(path, "markers");
        std::string type;
        Key marker = scene::kNoKey;
        scene::Point at;
        // Only the first marker of a sub-segment is used, and a sub-segment without one yields no
        // point.
        if (scene::Find_Contents(type, marker) && scene::Show_Marker(marker, at)) {
            AddPoint(new CKqContralPoint(name, at.x, at.y, at.z, marker));
        }
        scene::End_Contents_Search();
    }
    scene::End_Segment_Search();
    // Two closes match the two opens, the inner "ContralPoints" first and then the mark's segment.
    scene::Close_Segment();
    scene::Close_Segment();
    return 1;
}

void CKqContralPoints::MoveAll(double dx, double dy, double dz) {
    for (CKqContralPoint* point : m_points) point->MovePoint(dx, dy, dz);
}

template <class Distance>
std::string CKqContralPoints::Nearest(Distance distance) {
    const CKqContralPoint* nearest = nullptr;
    float smallest = 0;
    for (CKqContralPoint* point : m_points) {
        point->SetViewScale(m_aspectRatio, m_pView);
        const float d = distance(*point);
        if (d == -1) continue;
        // The null test admits the first usable point, as smallest is still 0 then. Distances of
        // 5, 3 and 3 pick the second point.
        if (nearest == nullptr || d < smallest) nearest = point, smallest = d;
    }
    // The limit itself is a miss: 3.9 is picked, 4.0 is not.
    if (nearest == nullptr || smallest >= kPickTolerance) return {};
    return nearest->Name();
}

std::string CKqContralPoints::FindContralPoint(CKqMarkObject* mark, float x, float y, float z) {
    return Nearest([&](const CKqContralPoint& point) { return point.IsSelected(mark, x, y, z); });
}

std::string CKqContralPoints::FindContralPoint(float x, float y, float z) {
    return Nearest([&](const CKqContralPoint& point) { return point.IsSelected(x, y, z); });
}

CKqContralPoint* CKqContralPoints::FindContralPointByName(const std::string& name) const {
    // The exact match has to come first, or "a1" could return an earlier point named "A1".
    if (const auto found = m_byName.find(name); found != m_byName.end()) return found->second;
    for (CKqContralPoint* point : m_points) {
        if (plat::sys::EqualsNoCase(point->Name(), name)) return point;
    }
    return nullptr;
}

void CKqContralPoints::ReplacePoint(CKqContralPoint* old, CKqContralPoint* replacement) {
    if (old == nullptr || replacement == nullptr) return;
    const auto at = std::find(m_points.begin(), m_points.end(), old);
    // The list takes the replacement only in place of a point it holds.
    if (at == m_points.end()) return;
    // The entry keeps the old name as its key, so the replacement is expected to carry the same
    // name.
    if (const auto found = m_byName.find(old->Name()); found != m_byName.end()) found->second = replacement;
    m_points.erase(at);
    // The replacement goes to the end of the list, which makes it the point that
    // CreateCtrolPoint() builds next.
    m_points.push_back(replacement);
}

void CKqContralPoints::DeleteContralPointByName(const std::string& name) {
    CKqContralPoint* point = FindContralPointByName(name);
    if (point == nullptr) return;
    m_points.remove(point);
    // Entries are matched by pointer because the name given may differ in case from the key. They
    // must be gone before the delete below.
    for (auto entry = m_byName.begin(); entry != m_byName.end();) {
        entry = entry->second == point ? m_byName.erase(entry) : std::next(entry);
    }
    delete point;
}
