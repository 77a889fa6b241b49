#pragma once
// The base of the program's own mouse tools (drawing, selecting, text
// boxes, colour levels). A tool carries the number of the command that
// started it, ends itself through its model view, and remembers where the
// right button went down.
#include <string>
#include <vector>

#include "platform/scene/view/base_operator.h"

class CTqModelView;

class CMyBaseOp : public plat::scene::HBaseOperator {
public:
    // On the model view's program view, with the kit options 0 and 1.
    CMyBaseOp(CTqModelView* modelView, int number);
    CMyBaseOp(plat::scene::HBaseView* view, CTqModelView* modelView, int number, int doRepeat, int doCapture);
    // The active document's model view; number 0.
    CMyBaseOp(plat::scene::HBaseView* view, int doRepeat, int doCapture);

    int GetID() const { return m_nID; }
    int isEscCurrentOp() const { return m_nCancel != 0 ? 1 : 0; }
    // Ends the tool: the model view deletes it. Nothing of the operator may
    // be used after this call; answers 0.
    int EscCurrentOp();
    // The notice at the notice index; the last one for an index outside the list.
    std::string GetNotice() const;

    int OnRButtonDown(plat::scene::HEventInfo& event) override;
    virtual void OnMouseLeave(plat::scene::HEventInfo&) {}

protected:
    int m_nCancel = 0;
    int m_nID;
    int m_nNoticeIndex = 0;
    std::vector<std::string> m_notices;
    CTqModelView* m_pModelView;
    plat::scene::Point m_ptRButtonDown{0, 0, 0};  // pixels
};
