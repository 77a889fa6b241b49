#pragma once
// What the pickers of the boundary-condition dialog share: the select
// function (1 adds picks, 2 removes them) toggled by a right click and shown
// by the cursor, a middle click that brings the hidden dialog back, and the
// operations the dialog calls on the picker it installed.
#include "operators/rectangle_picker.h"

class CDlgBoundarySettings;

class CBoundaryPicker : public CRectanglePicker {
public:
    // The up-arrow cursor of the add function.
    CBoundaryPicker(CTqModelView* modelView, int id);
    // Restores the arrow cursor.
    ~CBoundaryPicker() override;

    void setCellNodeDlg(CDlgBoundarySettings* dialog) { m_pDlg = dialog; }
    void UpdateSelectFunction(int function) { m_selectFunction = function; }
    int GetSelectFunction() const { return m_selectFunction; }
    // Removes the rubber band, forgets the picks and redraws the (empty) marks.
    virtual void DeSelectAll() = 0;
    // A dialog is bound and shown.
    bool IsShowDlg() const;
    void EnsureSelect();

    int OnMButtonDown(plat::scene::HEventInfo& event) override;
    int OnMButtonDownAndMove(plat::scene::HEventInfo& event) override;
    int OnMButtonUp(plat::scene::HEventInfo& event) override;
    int OnRButtonDown(plat::scene::HEventInfo& event) override;
    int OnRButtonDownAndMove(plat::scene::HEventInfo& event) override;
    int OnRButtonUp(plat::scene::HEventInfo& event) override;
    int OnNoButtonDownAndMove(plat::scene::HEventInfo& event) override;

    // Whether the operator is one of the boundary dialog's pickers, by name.
    static CBoundaryPicker* FromOperator(plat::scene::HBaseOperator* op);

protected:
    // Adds on 1, removes on anything else.
    bool Adds() const { return m_selectFunction == 1; }
    void ShowFunctionCursor() const;

    bool m_middleDragged = false;
    bool m_rightDragged = false;
    int m_selectFunction = 1;
    CDlgBoundarySettings* m_pDlg = nullptr;
};
