#pragma once
// The text-box tool: the user presses the left button on the drawing sheet,
// drags a rectangle, previewed in the text-box default style, and releases;
// a text box is made over the rectangle and the tool ends itself. A click
// without a drag makes nothing and leaves the tool in place.
#include <array>

#include "foundation/geometry_hpoint.h"
#include "frame/my_base_op.h"

class HIOpMarkTextBox : public CMyBaseOp {
public:
    // Opens the preview segment "TempTextBox" in the sheet's 2D mark segment.
    HIOpMarkTextBox(CTqModelView* modelView, int id);
    // Deletes the preview segment.
    ~HIOpMarkTextBox() override;

    int OnLButtonDown(plat::scene::HEventInfo& event) override;
    // 3 after a press; once a drag was previewed, the box is made and the
    // tool is gone when this returns.
    int OnLButtonUp(plat::scene::HEventInfo& event) override;
    const char* GetName() override { return "HIOpMarkTextBox"; }
    int OnLButtonDownAndMove(plat::scene::HEventInfo& event) override;

    plat::scene::Key GetPreviewKey() const { return m_previewKey; }

    // The closed outline from the press corner round to the release corner
    // and back, z 0, as the text box is made from it.
    static std::array<HPoint, 5> Outline(const HPoint& start, const HPoint& end);

protected:
    // The text-box default look on the segment; 0 for the key -1, else 1.
    int SetDefualtProp(plat::scene::Key key);

private:
    // The sheet point under the event's window position, z 0.
    HPoint SheetPoint(plat::scene::HEventInfo& event) const;

    HPoint m_start;
    HPoint m_end;
    int m_nDragged = 0;
    plat::scene::Key m_markKey = plat::scene::kNoKey;
    plat::scene::Key m_previewKey = plat::scene::kNoKey;
};
