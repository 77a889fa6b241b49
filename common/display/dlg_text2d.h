#pragma once
// The 2D text dialog: a multi-line edit for a text that the 2D text tool
// places on the drawing sheet when the dialog is confirmed. The UI manager
// makes it once and shows it again for every new tool.
#include <string>

#include "platform/ui/dialog.h"

class CTqModelView;

class CDlgText2D : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 2111;
    static constexpr int kTextEdit = 2405;

    CDlgText2D(CTqModelView* modelView, plat::ui::Window* parent);

    void ShowDlg(int showCommand) { ShowWindow(showCommand); }
    // The text of the last confirmation.
    const std::string& GetText() const { return m_text; }

protected:
    // Keeps the text and, while the 2D text tool is the view's tool, has it
    // place the text; stays open without a document or view.
    void OnOK() override;

private:
    std::string m_text;
};
