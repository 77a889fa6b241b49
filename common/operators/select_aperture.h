#pragma once
// The view's permanent picking tool. A click selects a model part through the
// view's selection set or a mark drawn over the model through the companion
// mark list; a press on a selected 2D mark drags it, or one of its control
// points, across the drawing sheet; a double click opens the mark's editor;
// at the lines select level the nearest line end under the cursor shows its
// coordinates; a right press on a mark picks it. It passes every event on, so the camera and the program's
// tool see them too.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/view/camera_operators.h"

class CKqMarkObject;
class HIOpSelectDataObj;
class HTqSelectionSet;

class HTqOpSelectAperture : public plat::scene::HOpSelectAperture {
public:
    using Key = plat::scene::Key;
    using HPoint = plat::scene::Point;
    using HEventInfo = plat::scene::HEventInfo;

    HTqOpSelectAperture(plat::scene::HBaseView* view, int doRepeat, int doCapture);
    ~HTqOpSelectAperture() override;
    HTqOpSelectAperture(const HTqOpSelectAperture&) = delete;
    HTqOpSelectAperture& operator=(const HTqOpSelectAperture&) = delete;

    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;
    int OnLButtonDblClk(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnNoButtonDownAndMove(HEventInfo& event) override;
    // A right press on an unpicked mark picks it alone, so the mark menu that
    // follows the click has that mark to act on; elsewhere it changes nothing.
    int OnRButtonDown(HEventInfo& event) override;
    int OnKeyDown(HEventInfo&) override { return 0; }
    int OnKeyUp(HEventInfo&) override { return 0; }

    // The most recently picked mark, or null.
    CKqMarkObject* GetSelectMarkObj() const;
    HIOpSelectDataObj* GetSelectDataObjOp() const { return m_pSelectDataObj.get(); }
    HPoint getSelWorldPoint() const { return m_selWorldPoint; }
    // The catch point's position; false when none is shown.
    bool getCatchPoint(HPoint& point) const;
    void clearCatchPoint();

protected:
    void initAperture();
    // Chooses among the current selection's hits: a mark segment wins at
    // once, else a marker before a line before anything else. `part` is the
    // owner of the innermost include on the chosen path, -1 without one.
    void dealSelection(HEventInfo& event, Key& picked, Key& part);
    void dynamicHighlightPoint(HEventInfo& event);
    // Ends a mark drag: saves the moved mark.
    void AdjustLButtonUp();

private:
    HPoint SheetPoint(const HEventInfo& event) const;
    void SelectModelFace(HEventInfo& event);

    HPoint m_selWorldPoint;
    Key m_pickedKey = plat::scene::kNoKey;
    Key m_partKey = plat::scene::kNoKey;
    std::vector<Key> m_includeKeys;
    Key m_catchSegment = plat::scene::kNoKey;
    Key m_catchMarker = plat::scene::kNoKey;
    int m_clickFlag = 0;
    HTqSelectionSet* m_pSelectionSet;
    std::unique_ptr<HIOpSelectDataObj> m_pSelectDataObj;
    bool m_bMoveMark = false;
    bool m_bMoveContralPoint = false;
    HPoint m_pressWorldPoint;
    HPoint m_lastSheetPoint;
    HPoint m_pressWindowPoint;
    std::string m_contralPointName;
};
