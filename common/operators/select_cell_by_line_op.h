#pragma once
// The tool that stands in the view while the user selects elements by
// selection lines: it only prompts for the first point of a line and, when
// it goes, clears what the drawing tools left in the temporary segments.
#include "frame/my_base_op.h"

class HIOpSelectCellByLine : public CMyBaseOp {
public:
    HIOpSelectCellByLine(CTqModelView* modelView, int number);
    ~HIOpSelectCellByLine() override;
    const char* GetName() override { return "HIOpSelectCellByLine"; }

    int OnLButtonDown(plat::scene::HEventInfo&) override { return 0; }
    // 3 with a model view and a current data set, else 0.
    int OnLButtonUp(plat::scene::HEventInfo& event) override;
    int OnLButtonDownAndMove(plat::scene::HEventInfo&) override { return 0; }
    int OnNoButtonDownAndMove(plat::scene::HEventInfo&) override { return 0; }
};
