#pragma once
// The cell zoom-scale dialog: a dialog of the library that nothing opens;
// its buttons and list answer, and do nothing.
#include <string>

#include "platform/ui/dialog.h"

class CDlgCellZoomScaleSetting : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 2019;

    explicit CDlgCellZoomScaleSetting(plat::ui::Window* parent = nullptr);

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    std::string m_scale;
    std::string m_step;
    std::string m_reference;
    std::string m_fileCount;
};
