#pragma once
// The reinforced horseshoe: drawn like the horseshoe; given a material, it
// cuts the 2D mesh along its outline (once) and hands back the elements
// inside.
#include <vector>

#include "cutting/cut_once.h"
#include "shapes/horseshoe_mark.h"

class CKqMark3DZQMTShape : public CKqHorseshoeMark {
    PLAT_UI_DECLARE_DYNAMIC(CKqMark3DZQMTShape)

public:
    static constexpr int kTypeId = 174;

    explicit CKqMark3DZQMTShape(HBaseView* view = nullptr);

    void ComputeCrossElement(std::vector<int>& ids) override;

    void setFirstxValue(float value) { SetItem(0, value); }
    void setFirstyValue(float value) { SetItem(1, value); }
    void setFirstzValue(float value) { SetItem(2, value); }
    void setSecondxValue(float value) { SetItem(3, value); }
    void setSecondyValue(float value) { SetItem(4, value); }
    void setSecondzValue(float value) { SetItem(5, value); }
    void setThirdxValue(float value) { SetItem(6, value); }
    void setThirdyValue(float value) { SetItem(7, value); }
    void setThirdzValue(float value) { SetItem(8, value); }
    void setRadiusValue(float value) { SetItem(9, value); }

private:
    CMarkCutRecord m_cut;
};
