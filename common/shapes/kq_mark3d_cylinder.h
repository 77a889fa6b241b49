#pragma once
// A cylinder over the model, standing on its base centre along its axis;
// its elements are those with a node inside it.
#include <vector>

#include "foundation/mpoint3.h"
#include "shapes/region_mark.h"

class CKqPropDouble;

class CKqMark3DCylinder : public CKqRegionMark {
    PLAT_UI_DECLARE_DYNAMIC(CKqMark3DCylinder)

public:
    // Shared with the circle.
    static constexpr int kTypeId = 2;

    explicit CKqMark3DCylinder(HBaseView* view = nullptr);

    // The axis points from the base towards the top.
    virtual int Create(HPoint baseCentre, float radius, float height, HPoint axis);
    int OnDataChanged() override;
    void ComputeCrossElement(std::vector<int>& ids) override;

    MPoint3 GetBaseCentre() const { return m_base; }
    double GetRadius() const { return m_radius; }
    double GetHeight() const { return m_height; }
    MPoint3 GetAxis() const { return m_axis; }
    MPoint3 GetTopCentre() const;

    void setFirstxValue(double value);
    void setFirstyValue(double value);
    void setFirstzValue(double value);
    void setRadiusValue(double value);
    void setHightValue(double value);

private:
    void InsertGeometry() const;
    // The axis made a unit vector (one of no length stays as it is), then redrawn.
    void NormaliseAndRedraw();

    MPoint3 m_base;
    double m_radius = 0;
    double m_height = 0;
    MPoint3 m_axis;
    CKqPropDouble* m_pX = nullptr;  // the items are owned by the collection
    CKqPropDouble* m_pY = nullptr;
    CKqPropDouble* m_pZ = nullptr;
    CKqPropDouble* m_pRadius = nullptr;
    CKqPropDouble* m_pHeight = nullptr;
};
