#pragma once
// A circle over a 2D model; its elements are those its circle crosses.
// Editing the centre puts it into the plane z = 0.
#include <vector>

#include "foundation/mpoint3.h"
#include "shapes/region_mark.h"

class CKqPropDouble;

class CKqMark3DCircle : public CKqRegionMark {
    PLAT_UI_DECLARE_DYNAMIC(CKqMark3DCircle)

public:
    // Shared with the cylinder.
    static constexpr int kTypeId = 2;

    explicit CKqMark3DCircle(HBaseView* view = nullptr);

    virtual int Create(MPoint3 centre, float radius, MPoint3 normal);
    int OnDataChanged() override;
    void ComputeCrossElement(std::vector<int>& ids) override;

    MPoint3 GetCentre() const { return m_centre; }
    double GetRadius() const { return m_radius; }
    MPoint3 GetNormal() const { return m_normal; }

    void setFirstxValue(double value);
    void setFirstyValue(double value);
    void setRadiusValue(double value);

private:
    void Redraw() const;
    void InsertGeometry() const;

    MPoint3 m_centre;
    double m_radius = 0;
    MPoint3 m_normal;
    CKqPropDouble* m_pX = nullptr;  // the items are owned by the collection
    CKqPropDouble* m_pY = nullptr;
    CKqPropDouble* m_pRadius = nullptr;
};
