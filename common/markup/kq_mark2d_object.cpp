/*
 * Gives marks a list of named control points and the operations built on it: finding, creating,
 * moving and hiding points, pasting a mark and clearing it. The list lives in this object, while
 * the drawn points belong to the mark's segment, so the methods that draw or show them first need
 * a valid m_key. Subclasses supply positions through a callback and override MoveMark and similar
 * hooks, which do nothing in this class.
 */
#include "markup/kq_mark2d_object.h"

#include "foundation/com_function.h"
#include "foundation/geometry_hpoint.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"

namespace scene = plat::scene;

PLAT_UI_IMPLEMENT_DYNAMIC(CKqMark2DObject, CKqMarkObject)

CKqMark2DObject::CKqMark2DObject(HBaseView* view)
    : CKqMarkObject(view), m_pContralPoints(std::make_unique<CKqContralPoints>()) {}

CKqMark2DObject::~CKqMark2DObject() = default;

void CKqMark2DObject::ShowContralPoint(int show) {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    if (show != 0) scene::Set_Conditions("selected");
    else scene::UnSet_One_Condition("selected");
    scene::Close_Segment();
}

int CKqMark2DObject::IsContralPointKey(Key key) {
    // The type is tested first, as a key may name something other than a segment.
    if (key == scene::kNoKey || scene::Show_Key_Type(key) != "segment") return 0;
    return scene::Show_Existence_By_Key(key, "user option= kq_contral_point") > 0 ? 1 : 0;
}

std::string CKqMark2DObject::FindMarkPoint(CKqMark2DObject* mark, float x, float y, float z) {
    return m_pContralPoints->FindContralPoint(mark, x, y, z);
}

std::string CKqMark2DObject::FindMarkPoint(float x, float y, float z) {
    return m_pContralPoints->FindContralPoint(x, y, z);
}

// The points enter the list before Create draws them. Without a segment they stay in the list
// only, and the result is still 1.
int CKqMark2DObject::CreateNamedContralPoints(std::span<const char* const> names, const NamedPointOf& at) {
    CKqContralPoints* points = GetContralPoints();
    if (points == nullptr) return 1;
    for (const char* name : names) {
        const HPoint p = at(name);
        points->AddPoint(name, p.x, p.y, p.z);
    }
    if (m_key != scene::kNoKey && scene::Open_Segment_By_Key(m_key)) {
        points->Create();
        scene::Close_Segment();
    }
    return 1;
}

int CKqMark2DObject::UpdateNamedContralPoints(std::span<const char* const> names, const NamedPointOf& at) {
    CKqContralPoints* points = GetContralPoints();
    if (points == nullptr) return 0;
    for (const char* name : names) {
        // Names missing from the list are skipped, and `at` is not asked about them.
        if (CKqContralPoint* point = points->FindContralPointByName(name)) {
            const HPoint p = at(name);
            point->SetPoint(p.x, p.y, p.z);
        }
    }
    return 1;
}

int CKqMark2DObject::PasteByCentre(HPoint* point) {
    CKqContralPoints* points = GetContralPoints();
    if (points == nullptr) return 0;
    if (point != nullptr) {
        MoveContralPoint("center", point->x, point->y, point->z);
        return 1;
    }
    const CKqContralPoint* centre = points->FindContralPointByName("center");
    if (centre == nullptr) return 0;
    // Without a point a pasted mark lands 5 right and 5 down of its original.
    MoveContralPoint("center", centre->X() + 5, centre->Y() - 5, 0);
    return 1;
}

void CKqMark2DObject::ContalPointUpData(const std::string& name, double x, double y, double z) {
    if (CKqContralPoint* point = m_pContralPoints->FindContralPointByName(name)) point->SetPoint(x, y, z);
}

// The steps depend on each other: the key comes first as the source of what is read, and the
// version precedes ParseParam, because the base reads its fields only for the current version.
// Unlike FromKey, the stored GUID is not copied, so the copy keeps the one its constructor made.
std::unique_ptr<CKqMark2DObject> CKqMark2DObject::PasteFromKeyTemp(Key key) {
    if (key == scene::kNoKey) return nullptr;
    std::unique_ptr<CKqMark2DObject> mark = plat::ui::ClassRegistry::Global().CreateAs<CKqMark2DObject>(
        GetMarkTypeByKey(key));
    if (mark == nullptr) return nullptr;
    mark->SetMarkKey(key);
    mark->SetVersion(mark->GetMarkVersion());
    mark->ParseParam(mark->GetMarkParam());
    mark->ParseGeom();
    mark->m_pContralPoints->ParseContralPoint(key);
    return mark;
}

// Returns this same object, not a copy. The movement is up to the subclass, since MoveMark here
// only returns 1.
CKqMark2DObject* CKqMark2DObject::PasteObjModify(double dx, double dy, double dz) {
    MoveMark(dx, dy, dz);
    return this;
}

// The point list is emptied first; the base then deletes the mark's segment and resets the key.
int CKqMark2DObject::ClearMySelf() {
    m_pContralPoints->ClearAllContralPoint();
    return CKqMarkObject::ClearMySelf();
}

void CKqMark2DObject::Redraw() {
    // The base comes first because it turns everything on for a mark with status 1; the control
    // point markers are then switched off in their own sub-segment.
    CKqMarkObject::Redraw();
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    scene::Open_Segment("ContralPoints");
    scene::Set_Visibility("markers=off");
    scene::Close_Segment();
    scene::Close_Segment();
}

void CKqMark2DObject::ParseContralPoint(Key key) { m_pContralPoints->ParseContralPoint(key); }

// Takes two sheet points `length` apart vertically, converts them through the window to world, and
// drops both onto the plane through `at` across the camera direction. The distance between the two
// feet is the result, so any difference in depth between the converted points does not count. If
// 10 on the sheet ends as feet 2.5 apart, `out` is 2.5.
int CKqMark2DObject::ConvertNoCameraDistanceToCameraDistance(HPoint at, float length, float& out) {
    const std::string overwrite = m_pView != nullptr ? scene::Show_Segment(m_pView->GetOverwriteKey()) : std::string();
    HPoint ends[2] = {CComFunction::NoCamaraPtToWindowPt(HPoint(0, 0, 0)),
                      CComFunction::NoCamaraPtToWindowPt(HPoint(0, length, 0))};
    for (HPoint& end : ends) scene::Compute_Coordinates(overwrite, "local window", end, "world", end);
    // The camera direction serves as the plane's normal.
    HPoint camera;
    CComFunction::GetCamaraVector(m_pView, camera);
    HPoint feet[2];
    for (int i = 0; i < 2; ++i) DistanceOfPointToFace(ends[i], camera, at, feet[i]);
    out = static_cast<float>(DistanceOfPointToPoint(feet[0], feet[1]));
    return 1;
}
