#pragma once
// Shows what a plane file looks like: the sample with its explanations.
#include "platform/ui/dialog.h"

class CDlgJGElementHelp : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2098;
    static constexpr int kTextEdit = 2302;
    explicit CDlgJGElementHelp(plat::ui::Window* parent = nullptr) : Dialog(IDD, parent) {}

protected:
    bool OnInitDialog() override;
};
