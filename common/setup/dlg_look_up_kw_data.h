#pragma once
// The excavation scheme as editable text; the caller rebuilds the scheme
// from the text when the user confirms it.
#include <string>

#include "platform/ui/dialog.h"

class CDlgLookUpKWData : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2074;
    CDlgLookUpKWData(std::string text, plat::ui::Window* parent);
    const std::string& GetText() const { return m_strText; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    std::string m_strText;
};
