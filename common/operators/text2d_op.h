#pragma once
// The 2D text tool: it shows the 2D text dialog, whose OK hands the typed
// text to Create, which places it as one text mark on the drawing sheet.
// The mouse does nothing while it is installed.
#include "frame/my_base_op.h"

class CDlgText2D;
class CKqmarkText2D;

class HIOpText2D : public CMyBaseOp {
public:
    // Shows the dialog through the UI manager (none without one or without
    // an active document).
    HIOpText2D(CTqModelView* modelView, int id);
    // Empties the drawing tools' temporary segments; the dialog stays.
    ~HIOpText2D() override;

    int OnLButtonDown(plat::scene::HEventInfo&) override { return 0; }
    int OnMouseMove(plat::scene::HEventInfo&) override { return 0; }
    int OnLButtonUp(plat::scene::HEventInfo&) override { return 3; }
    const char* GetName() override { return "HIOpText2D"; }
    int OnLButtonDownAndMove(plat::scene::HEventInfo&) override { return 0; }
    int OnNoButtonDownAndMove(plat::scene::HEventInfo&) override { return 0; }

    // Makes the text mark from the dialog's text in the sheet's symbol
    // segment. One tool makes one mark; an empty text makes none.
    void Create();

    CDlgText2D* GetDialog() const { return m_pDialog; }
    CKqmarkText2D* GetCreatedMark() const { return m_pCreated; }

private:
    CDlgText2D* m_pDialog = nullptr;       // kept by the UI manager
    CKqmarkText2D* m_pCreated = nullptr;   // owned by the document
    plat::scene::Key m_markKey = plat::scene::kNoKey;
};
