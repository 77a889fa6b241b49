#pragma once
// The reinforced circle: drawn like the circle, in single precision; given
// a material, it cuts the 2D mesh along itself (once) and hands back the
// elements inside.
#include <vector>

#include "cutting/cut_once.h"
#include "shapes/region_mark.h"

class CKqPropFloat;

class CKqMark3DZQCircle : public CKqRegionMark {
    PLAT_UI_DECLARE_DYNAMIC(CKqMark3DZQCircle)

public:
    static constexpr int kTypeId = 173;

    explicit CKqMark3DZQCircle(HBaseView* view = nullptr);

    virtual int Create(HPoint centre, float radius, HPoint normal);
    int OnDataChanged() override;
    void ComputeCrossElement(std::vector<int>& ids) override;

    HPoint GetCentre() const { return m_centre; }
    float GetRadius() const { return m_radius; }
    HPoint GetNormal() const { return m_normal; }

    void setFirstxValue(float value);
    void setFirstyValue(float value);
    void setRadiusValue(float value);

private:
    void Redraw() const;
    void InsertGeometry() const;

    HPoint m_centre{0, 0, 0};
    float m_radius = 0;
    HPoint m_normal{0, 0, 0};
    CKqPropFloat* m_pX = nullptr;  // the items are owned by the collection
    CKqPropFloat* m_pY = nullptr;
    CKqPropFloat* m_pRadius = nullptr;
    CMarkCutRecord m_cut;
};
