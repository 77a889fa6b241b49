/*
 * Turns twelve coordinate boxes, or the planes of the current data set, into four-cornered plane
 * marks. Typed input and loaded planes both end in MakePlaneMark, while the plane tool fills the
 * boxes through WriteCorner. The box ids are consecutive, and the setters, the reading and the
 * writing all depend on that one order.
 */
#include "shapes/dlg_draw_3d_plane.h"

#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "operators/draw_3d_plane.h"
#include "shapes/kq_mark3d_plane.h"
#include "shapes/plane_file.h"
#include "shapes/plane_param.h"

namespace {

constexpr int kCorners = 4;

// Each corner owns three consecutive ids in the order x, y, z: corner 2, axis 1 gives 2373 + 6 + 1
// = 2380.
int CornerEdit(int corner, int axis) { return CDlgDraw3DPlane::kFirstCornerEdit + 3 * corner + axis; }

std::vector<int> CornerEdits() {
    std::vector<int> ids;
    for (int n = 0; n < 3 * kCorners; ++n) ids.push_back(CDlgDraw3DPlane::kFirstCornerEdit + n);
    return ids;
}

}  // namespace

CDlgDraw3DPlane::CDlgDraw3DPlane(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawMarkBase(IDD, owner, parent, CornerEdits(), "HIOpDraw3DPlane", 81, {}) {
    using Setter = void (CKqMark3DPlane::*)(double);
    // The table must follow the id order of CornerEdit, since entry n is bound to box
    // kFirstCornerEdit + n. Entry 7 is the third corner's y, box 2380.
    const Setter setters[3 * kCorners] = {
        &CKqMark3DPlane::setFirstxValue,  &CKqMark3DPlane::setFirstyValue,  &CKqMark3DPlane::setFirstzValue,
        &CKqMark3DPlane::setSecondxValue, &CKqMark3DPlane::setSecondyValue, &CKqMark3DPlane::setSecondzValue,
        &CKqMark3DPlane::setThirdxValue,  &CKqMark3DPlane::setThirdyValue,  &CKqMark3DPlane::setThirdzValue,
        &CKqMark3DPlane::setFouthxValue,  &CKqMark3DPlane::setFouthyValue,  &CKqMark3DPlane::setFouthzValue,
    };
    for (int n = 0; n < 3 * kCorners; ++n) OnValueEdit(kFirstCornerEdit + n, setters[n]);
    Map().OnCommand(kLoadCommand, [this] { OnLoadPlaneFile(); });
}

void CDlgDraw3DPlane::WriteCorner(int corner, HPoint p) {
    WriteValue(CornerEdit(corner, 0), p.x);
    WriteValue(CornerEdit(corner, 1), p.y);
    WriteValue(CornerEdit(corner, 2), p.z);
}

void CDlgDraw3DPlane::WriteCorner(int corner, const MPoint3& p) {
    // The coordinates are narrowed to float for display; the mark itself is created from the
    // double values.
    WriteCorner(corner, HPoint{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
}

bool CDlgDraw3DPlane::MakePlaneMark(const MPoint3& c1, const MPoint3& c2, const MPoint3& c3, const MPoint3& c4) {
    // MakeMark hands back a pointer, and null is reported as false so that the loader can tell
    // whether a mark was made.
    return MakeMark<CKqMark3DPlane>([&](CKqMark3DPlane& mark) { mark.Create(c1, c2, c3, c4); }, "3D平面",
                                    "结构单元") != nullptr;
}

void CDlgDraw3DPlane::CreateFromInput() {
    MPoint3 corners[kCorners];
    for (int corner = 0; corner < kCorners; ++corner) {
        corners[corner] = {GetEditValue(CornerEdit(corner, 0)), GetEditValue(CornerEdit(corner, 1)),
                           GetEditValue(CornerEdit(corner, 2))};
    }
    MakePlaneMark(corners[0], corners[1], corners[2], corners[3]);
}

void CDlgDraw3DPlane::OnLoadPlaneFile() {
    if (const auto path = ChoosePlaneFile()) LoadJGPlaneFile(*path);
    // The data set is looked up again here, since the loading step above returns nothing that this
    // code uses.
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (file == nullptr || file->GetKey() == plat::scene::kNoKey) return;
    const auto& planes = *file->GetJGElementPlaneParam();
    for (std::size_t at = 0; at < planes.size(); ++at) {
        if (!planes[at]) continue;
        // A plane mark has four corners: a plane of fewer points makes none.
        const std::vector<MPoint3> outline = planes[at]->GetOutlinePoints(*file);
        // This also protects the four fixed indexes below; points after the fourth are not used.
        if (outline.size() < kCorners) continue;
        const bool made = MakePlaneMark(outline[0], outline[1], outline[2], outline[3]);
        // The boxes can show one plane, so just the last slot fills them. If that slot is empty,
        // has too few points or yields no mark, the boxes keep their contents.
        if (made && at + 1 == planes.size()) {
            for (int corner = 0; corner < kCorners; ++corner) WriteCorner(corner, outline[corner]);
        }
    }
    CComFunction::ForceUpdate();
}

plat::scene::HBaseOperator* CDlgDraw3DPlane::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDraw3DPlane(view, operatorId);
}
