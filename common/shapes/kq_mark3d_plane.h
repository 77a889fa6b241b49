#pragma once
// A four-cornered plane over the model, drawn as a green see-through face;
// its elements are those the quadrilateral cuts through.
#include <vector>

#include "foundation/mpoint3.h"
#include "shapes/region_mark.h"

class CKqPropDouble;

class CKqMark3DPlane : public CKqRegionMark {
    PLAT_UI_DECLARE_DYNAMIC(CKqMark3DPlane)

public:
    static constexpr int kTypeId = 177;

    explicit CKqMark3DPlane(HBaseView* view = nullptr);

    // Draws the polygon c1 c2 c3 c4 in a new segment of the open one and saves the mark; 1.
    virtual int Create(MPoint3 c1, MPoint3 c2, MPoint3 c3, MPoint3 c4);
    int OnDataChanged() override;
    void ComputeCrossElement(std::vector<int>& ids) override;
    // Redraws the polygon, with the plane's looks, from the corners.
    void UpdateGeom();

    // Puts four points into perimeter order in place (c1's neighbours are
    // the two whose directions from it enclose the widest angle); any other
    // number of points is left as it is.
    static void ReOrderVectorPts(std::vector<MPoint3>& points);

    std::vector<MPoint3> GetCorners() const { return {m_c1, m_c2, m_c3, m_c4}; }

    void setFirstxValue(double value);
    void setFirstyValue(double value);
    void setFirstzValue(double value);
    void setSecondxValue(double value);
    void setSecondyValue(double value);
    void setSecondzValue(double value);
    void setThirdxValue(double value);
    void setThirdyValue(double value);
    void setThirdzValue(double value);
    void setFouthxValue(double value);
    void setFouthyValue(double value);
    void setFouthzValue(double value);

private:
    struct CornerItems {
        CKqPropDouble* x = nullptr;  // the items are owned by the collection
        CKqPropDouble* y = nullptr;
        CKqPropDouble* z = nullptr;
    };
    void InsertGeometry() const;

    MPoint3 m_c1;
    MPoint3 m_c2;
    MPoint3 m_c3;
    MPoint3 m_c4;
    CornerItems m_items[4];
};
