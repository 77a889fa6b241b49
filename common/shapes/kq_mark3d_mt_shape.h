#pragma once
// A horseshoe (tunnel) outline over the model; its elements are those with
// a node inside the walls or under the arch.
#include <vector>

#include "shapes/horseshoe_mark.h"

class CKqMark3DMTShape : public CKqHorseshoeMark {
    PLAT_UI_DECLARE_DYNAMIC(CKqMark3DMTShape)

public:
    static constexpr int kTypeId = 172;

    explicit CKqMark3DMTShape(HBaseView* view = nullptr);

    // In a 2D data set the outline is first laid into z = 0 (the items keep
    // their values, so a later edit takes them back).
    void ComputeCrossElement(std::vector<int>& ids) override;

    void setFirstxValue(double value) { SetItem(0, value); }
    void setFirstyValue(double value) { SetItem(1, value); }
    void setFirstzValue(double value) { SetItem(2, value); }
    void setSecondxValue(double value) { SetItem(3, value); }
    void setSecondyValue(double value) { SetItem(4, value); }
    void setSecondzValue(double value) { SetItem(5, value); }
    void setThirdxValue(double value) { SetItem(6, value); }
    void setThirdyValue(double value) { SetItem(7, value); }
    void setThirdzValue(double value) { SetItem(8, value); }
    void setRadiusValue(double value) { SetItem(9, value); }
};
