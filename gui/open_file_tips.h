#pragma once
// The question asked before files are opened while data sets are loaded:
// replace them and reset the display settings (0), replace them and keep the
// settings (1), or add the new files (2). The last choice is preselected
// for the rest of the run.
#include "platform/ui/dialog.h"

class COpenFileTips : public plat::ui::Dialog {
public:
    static constexpr int IDD = 346;

    explicit COpenFileTips(plat::ui::Window* parent = nullptr);
    static int GetOpenChoice() { return s_choice; }
    // Back to the start of a run (tests).
    static void ResetOpenChoice() { s_choice = 0; }

protected:
    bool OnInitDialog() override;

private:
    static int s_choice;
};
