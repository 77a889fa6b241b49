#pragma once
// The marks picked in the 3D view, in the order they were picked, each shown
// in the selected style (highlighted, a 2D mark with its control points)
// while it is listed. The list does not own the marks: whoever deletes a mark
// takes it out with Forget first.
#include <list>

#include "platform/scene/types.h"

class CKqMarkObject;
class CTqModelView;

class HIOpSelectDataObj {
public:
    using Key = plat::scene::Key;

    explicit HIOpSelectDataObj(CTqModelView* modelView);

    // The mark whose segment tree holds the picked segment key, the colour
    // legend included; null for a model part (part != -1), nothing picked,
    // or a key that is no segment.
    CKqMarkObject* IsSelectDataObj(Key key, Key part) const;
    // A click: Ctrl adds, Alt removes, no modifier selects only the mark
    // under the click (or clears on nothing). 1 when the list changed.
    int OnLButtonUp(Key key, Key part);

    int IsSelectThisMarkObj(CKqMarkObject* mark) const;
    int AddTail(CKqMarkObject* mark);
    int SelectDataObj(CKqMarkObject* mark);
    int UnSelectOneObj(CKqMarkObject* mark);
    int DeSignalSelectedAll();
    // Takes a mark about to be deleted out of the list, without restyling it.
    void Forget(const CKqMarkObject* mark);
    CKqMarkObject* GetLastSelectDataObj() const;
    int IsSelectObj() const { return m_marks.empty() ? 0 : 1; }
    const std::list<CKqMarkObject*>& GetSelect_DataObj() const { return m_marks; }

    static int UpDataObjShowStytle(CKqMarkObject* mark, int show);

    // Arrow keys move every listed 2D mark by one step on the sheet.
    int OnKeyMove(unsigned key);
    int OnKeyDown(unsigned) { return 1; }
    int OnKeyUp(unsigned) { return 1; }

private:
    CTqModelView* m_pModelView;
    std::list<CKqMarkObject*> m_marks;
    float m_fStep = 0.5f;
};
