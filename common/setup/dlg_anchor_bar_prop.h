#pragma once
// The properties of one input bolt: its end points, the elements it crosses
// and the points where it meets them.
#include "platform/ui/dialog.h"

class CAnchorBar;

class CDlgAnchorBarProp : public plat::ui::Dialog {
public:
    static constexpr int IDD = 368;

    CDlgAnchorBarProp(CAnchorBar* bolt, plat::ui::Window* parent);

protected:
    bool OnInitDialog() override;

private:
    void InitEngEdition();

    CAnchorBar* m_bolt;
};
