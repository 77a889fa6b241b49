#pragma once
// The other-settings page of the settings window: the work folder (set up
// on Apply), what an exported picture shows, and the interface language.
// The picture and language boxes are in force at once.
#include <string>

#include "platform/ui/dialog.h"

class CDlgOtherSetting : public plat::ui::Dialog {
public:
    static constexpr int IDD = 1004;
    explicit CDlgOtherSetting(plat::ui::Window* parent = nullptr);

    // The work-folder set-up with the folder in the box; false when it failed.
    bool Apply();

protected:
    bool OnInitDialog() override;

private:
    void OnOutputFlag(int box, bool& flag);
    void OnLanguage(int clicked, int other, const char* language, const char* otherLanguage);
    void OnBrowse();
    void InitEngEdition();
};
