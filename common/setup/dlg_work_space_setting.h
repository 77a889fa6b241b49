#pragma once
// The work folder dialog: the folder the solver's input and results go to,
// typed or browsed for, set up on "设置"; "打开所在文件夹" opens the
// configured folder on the desktop.
#include <optional>
#include <string>

#include "platform/ui/dialog.h"

class CDlgWorkSpaceSetting : public plat::ui::Dialog {
public:
    static constexpr int IDD = 391;
    explicit CDlgWorkSpaceSetting(plat::ui::Window* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnBrowse();
    void InitEngEdition();

    std::string m_strFolder;
};

// The folder browser of the work-folder settings: the configured work folder
// pre-selected when it exists. Nullopt when the user cancels.
std::optional<std::string> BrowseForWorkFolder(plat::ui::Window* owner);
