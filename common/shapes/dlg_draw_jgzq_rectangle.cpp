/*
 * Makes a reinforced rectangle from two corners and keeps the mark in step with the corner boxes.
 * The tool fills the boxes through SetFirstPoint and then SetSecondPoint, and CreateFromInput
 * makes the mark if the current data set has a segment. Later corner edits rewrite the whole mark
 * in OnCornerChanged. Width and height never reach the mark directly: OnSizeChanged turns them
 * into a new second corner in the boxes.
 */
#include "shapes/dlg_draw_jgzq_rectangle.h"

#include <cmath>

#include "files/file_object.h"
#include "operators/draw_rectangle_ops.h"
#include "shapes/crossed_elements.h"
#include "shapes/kq_mark3d_zq_rectangle.h"

namespace {

constexpr int kCorners[6] = {CDlgDrawJGZQRectangle::kFirstX,  CDlgDrawJGZQRectangle::kFirstY,
                             CDlgDrawJGZQRectangle::kFirstZ,  CDlgDrawJGZQRectangle::kSecondX,
                             CDlgDrawJGZQRectangle::kSecondY, CDlgDrawJGZQRectangle::kSecondZ};

// True only when there is a current data set and it has a scene key.
bool HasDataSetSegment() {
    const CFileObject* file = CurrentRegionDataSet();
    return file != nullptr && file->GetKey() != plat::scene::kNoKey;
}

}  // namespace

CDlgDrawJGZQRectangle::CDlgDrawJGZQRectangle(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawMarkBase(IDD, owner, parent, {kFirstX, kFirstY, kFirstZ, kSecondX, kSecondY, kSecondZ, kWidth, kHeight},
                       "HIOpDrawJGZQRectangle", 51, {}) {
    // One handler serves the four corner boxes, because each edit sends both corners to the mark.
    // The z boxes have none, as z is fixed at 0.
    for (int id : {kFirstX, kFirstY, kSecondX, kSecondY}) OnEditChange(id, [this] { OnCornerChanged(); });
    OnEditChange(kWidth, [this] { OnSizeChanged(kWidth, kFirstX, kSecondX, 1); });
    OnEditChange(kHeight, [this] { OnSizeChanged(kHeight, kFirstY, kSecondY, -1); });
}

void CDlgDrawJGZQRectangle::SetFirstPoint(HPoint p) {
    WriteValue(kFirstX, p.x);
    WriteValue(kFirstY, p.y);
    WriteValue(kFirstZ, p.z);
}

void CDlgDrawJGZQRectangle::SetSecondPoint(HPoint p) {
    WriteValue(kSecondX, p.x);
    WriteValue(kSecondY, p.y);
    WriteValue(kSecondZ, p.z);
    // Reads the first corner back from its boxes, so SetFirstPoint has to come first.
    WriteValue(kWidth, static_cast<float>(std::fabs(GetEditValue(kFirstX) - p.x)));
    WriteValue(kHeight, static_cast<float>(std::fabs(GetEditValue(kFirstY) - p.y)));
}

void CDlgDrawJGZQRectangle::ClearInput() {
    for (int id : kCorners) {
        if (HasWindow(id)) WriteText(id, "");
    }
}

void CDlgDrawJGZQRectangle::CreateFromInput() {
    // Gives up without a message; OnApply then finds no mark and leaves the typed values in place.
    if (!HasDataSetSegment()) return;
    // Made in z = 0: the z boxes are hidden and not read.
    if (!CheckEdits({{kFirstX, "请输入第一点x数据!"},
                     {kFirstY, "请输入第一点y数据!"},
                     {kSecondX, "请输入第二点x数据!"},
                     {kSecondY, "请输入第二点y数据!"}})) {
        return;
    }
    const MPoint3 c1(GetEditValue(kFirstX), GetEditValue(kFirstY), 0);
    const MPoint3 c2(GetEditValue(kSecondX), GetEditValue(kSecondY), 0);
    MakeMark<CKqMark3DZQRectangle>([&](CKqMark3DZQRectangle& mark) { mark.Create(c1, c2); }, "矩形", "增强结构单元");
}

void CDlgDrawJGZQRectangle::OnCornerChanged() {
    auto* mark = CreatedMark<CKqMark3DZQRectangle>();
    if (mark == nullptr || CurrentRegionDataSet() == nullptr) return;
    // Waits until all four boxes are filled, since a box emptied for retyping would otherwise
    // count as 0 and throw the corner to the axis.
    for (int id : {kFirstX, kFirstY, kSecondX, kSecondY}) {
        if (GetEditText(id).empty()) return;
    }
    mark->setFirstxValue(static_cast<float>(GetEditValue(kFirstX)));
    mark->setFirstyValue(static_cast<float>(GetEditValue(kFirstY)));
    mark->setFirstzValue(0);
    mark->setSecondxValue(static_cast<float>(GetEditValue(kSecondX)));
    mark->setSecondyValue(static_cast<float>(GetEditValue(kSecondY)));
    mark->setSecondzValue(0);
    SaveAndUpdate(*mark);
}

void CDlgDrawJGZQRectangle::OnSizeChanged(int sizeId, int firstId, int secondId, int sign) {
    const auto first = static_cast<float>(GetEditValue(firstId));
    const auto second = static_cast<float>(GetEditValue(secondId));
    const float current = std::fabs(second - first);
    // The sign of the typed size is dropped; the direction comes from `sign` alone.
    const auto size = static_cast<float>(std::fabs(GetEditValue(sizeId)));
    // A size that already fits moves nothing, so with x 10 and 4 a width of 6 keeps the second
    // corner on the left instead of sending it to 16. A size near 0 is ignored too. With y 10 and
    // 4, a height of 8 differs from 6 and gives 10 - 8 = 2.
    if (std::fabs(size - current) >= 1e-5F && std::fabs(size) >= 1e-5F) {
        WriteValue(secondId, static_cast<double>(first) + sign * static_cast<double>(size));
    }
}

plat::scene::HBaseOperator* CDlgDrawJGZQRectangle::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawJGZQRectangle(view, operatorId);
}
