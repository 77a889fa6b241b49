#pragma once
// The About box and the sample of a line file for the line-element import;
// both show their Chinese texts whatever the language.
#include <string>

#include "platform/ui/dialog.h"

class CAboutDlg : public plat::ui::Dialog {
public:
    static constexpr int IDD = 100;
    static constexpr int kVersionId = 1003;
    CAboutDlg() : Dialog(IDD) {}
    // "Morvane，<version> 版" with the version the build was made as.
    static std::string VersionText();

protected:
    bool OnInitDialog() override;
};

class CDlgLineFileLookUp : public plat::ui::Dialog {
public:
    static constexpr int IDD = 318;
    static constexpr int kTextId = 1001;
    explicit CDlgLineFileLookUp(plat::ui::Window* parent = nullptr) : Dialog(IDD, parent) {}
    // The sample: tab-separated columns, CR LF line ends, none after the last line.
    static std::string SampleText();

protected:
    bool OnInitDialog() override;
};
