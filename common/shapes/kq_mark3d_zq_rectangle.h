#pragma once
// The reinforced rectangle between two corners, drawn in z = 0; given a
// material, it cuts the 2D mesh along itself (once) and hands back the
// elements inside.
#include <vector>

#include "cutting/cut_once.h"
#include "foundation/mpoint3.h"
#include "shapes/region_mark.h"

class CKqPropDouble;

class CKqMark3DZQRectangle : public CKqRegionMark {
    PLAT_UI_DECLARE_DYNAMIC(CKqMark3DZQRectangle)

public:
    static constexpr int kTypeId = 176;

    explicit CKqMark3DZQRectangle(HBaseView* view = nullptr);

    virtual int Create(MPoint3 c1, MPoint3 c2);
    int OnDataChanged() override;
    void ComputeCrossElement(std::vector<int>& ids) override;

    MPoint3 GetFirstCorner() const { return m_c1; }
    MPoint3 GetSecondCorner() const { return m_c2; }

    void setFirstxValue(float value);
    void setFirstyValue(float value);
    void setFirstzValue(float value);
    void setSecondxValue(float value);
    void setSecondyValue(float value);
    void setSecondzValue(float value);

protected:
    bool UpdateGraph();

private:
    void InsertGeometry() const;

    MPoint3 m_c1;
    MPoint3 m_c2;
    CKqPropDouble* m_items[6] = {};  // owned by the collection
    CMarkCutRecord m_cut;
};
