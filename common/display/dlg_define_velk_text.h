#pragma once
// The text-entry dialog of the property grid's string values: a large
// multi-line edit holding the text to change.
#include <string>

#include "platform/ui/dialog.h"

class CDlgDefineVelkText : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 2080;

    CDlgDefineVelkText(plat::ui::Window* parent, std::string text);

    const std::string& GetText() const { return m_text; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_text;
};

// Edits the text modally; on OK the edited text goes to result and the
// answer is 1, otherwise 0 with result untouched.
int ShowDefineVelkTextDlg(const std::string& text, std::string& result);
