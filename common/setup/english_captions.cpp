/*
 * Replaces a dialog's captions with the given English ones unless the interface language is
 * Chinese; control 0 addresses the window title instead of a child control.
 */
#include "setup/english_captions.h"

#include "frame/system_config.h"
#include "platform/ui/window.h"

void SetEnglishCaptions(plat::ui::Window& dialog, std::initializer_list<EnglishCaption> captions) {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    for (const EnglishCaption& caption : captions) {
        if (caption.control == 0) {
            dialog.SetWindowText(caption.text);
        } else {
            dialog.SetDlgItemText(caption.control, caption.text);
        }
    }
}
