#pragma once
// The circle dialogs: centre then radius. The plain circle marks the
// elements it crosses, the reinforced one cuts the mesh along itself, the
// circle outline of a new model is plain drawing in "CircleGeometry".
#include <array>

#include "foundation/mpoint3.h"
#include "shapes/dlg_draw_mark.h"

// What the circle tools hand over, whichever of the three dialogs they fill.
class CCircleEntry {
public:
    using HPoint = plat::scene::Point;

    virtual ~CCircleEntry() = default;
    virtual void SetCenterPoint(HPoint centre, HPoint normal) = 0;
    virtual void SetRadius(double radius) = 0;
    virtual void CreateFromInput() = 0;
};

// The dialogs of the two circle marks: boxes for the centre's x and y and
// the radius, and the normal the drawing tool handed over.
class CDlgDrawCircleMarkBase : public CDlgDrawMarkBase, public CCircleEntry {
public:
    using CCircleEntry::HPoint;

    void SetCenterPoint(HPoint centre, HPoint normal) override;
    void SetRadius(double radius) override;

protected:
    // `edits`: the boxes of x, y and the radius, in that order.
    CDlgDrawCircleMarkBase(int templateId, CTqModelView* owner, plat::ui::Window* parent, std::array<int, 3> edits,
                           std::string operatorName, int operatorId);

    // The centre in the plane z = 0 and the radius from the boxes; false
    // once a message has said which box is empty.
    bool ReadInput(MPoint3& centre, float& radius) const;

    // Typed without the tool, a circle lies in the x-y plane.
    HPoint m_normal{0, 0, 1};

private:
    std::array<int, 3> m_edits;
};

class CDlgDrawCircle : public CDlgDrawCircleMarkBase {
public:
    static constexpr int IDD = 7322;
    CDlgDrawCircle(CTqModelView* owner, plat::ui::Window* parent);

    void CreateFromInput() override;

protected:
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;
};

class CDlgDrawZQCircle : public CDlgDrawCircleMarkBase {
public:
    static constexpr int IDD = 7327;
    CDlgDrawZQCircle(CTqModelView* owner, plat::ui::Window* parent);

    void CreateFromInput() override;

protected:
    plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) override;
};

// Draws one circle outline per data set; the boxes move it while it is
// the dialog's.
class CDlgDrawCircleModel : public CDlgShapeEntry, public CCircleEntry {
public:
    using CCircleEntry::HPoint;
    static constexpr int IDD = 7331;
    CDlgDrawCircleModel(CTqModelView* owner, plat::ui::Window* parent);

    void ShowAndClear(int showCommand);
    void SetCenterPoint(HPoint centre, HPoint normal) override;
    void SetRadius(double radius) override;
    void CreateFromInput() override;
    plat::scene::Key GetOutlineKey() const { return m_outlineKey; }

protected:
    void OnClose() override;

private:
    void RedrawFromInput();

    plat::scene::Key m_outlineKey = plat::scene::kNoKey;
};
