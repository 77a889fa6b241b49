#pragma once
// A straight line over the model; its elements are those it crosses.
#include <vector>

#include "foundation/mpoint3.h"
#include "shapes/region_mark.h"

class CKqPropDouble;

class CKqMark3DLine : public CKqRegionMark {
    PLAT_UI_DECLARE_DYNAMIC(CKqMark3DLine)

public:
    static constexpr int kTypeId = 1;

    explicit CKqMark3DLine(HBaseView* view = nullptr);

    // Draws the line in a new segment of the open one and saves the mark; 1.
    virtual int Create(MPoint3 start, MPoint3 end);
    int OnDataChanged() override;
    void ComputeCrossElement(std::vector<int>& ids) override;

    MPoint3 GetStartPoint() const { return m_start; }
    MPoint3 GetEndPoint() const { return m_end; }

    void setFirstxValue(double value);
    void setFirstyValue(double value);
    void setFirstzValue(double value);
    void setSecondxValue(double value);
    void setSecondyValue(double value);
    void setSecondzValue(double value);

private:
    void InsertGeometry() const;

    MPoint3 m_start;
    MPoint3 m_end;
    CKqPropDouble* m_pStartX = nullptr;  // the items are owned by the collection
    CKqPropDouble* m_pStartY = nullptr;
    CKqPropDouble* m_pStartZ = nullptr;
    CKqPropDouble* m_pEndX = nullptr;
    CKqPropDouble* m_pEndY = nullptr;
    CKqPropDouble* m_pEndZ = nullptr;
};
