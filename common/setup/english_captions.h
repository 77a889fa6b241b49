#pragma once
// The set-up dialogs are laid out in Chinese; an interface language other
// than Chinese gives them their English captions.
#include <initializer_list>

namespace plat::ui {
class Window;
}

struct EnglishCaption {
    int control;  // 0: the dialog's own caption
    const char* text;
};

// Nothing when the configured language is Chinese.
void SetEnglishCaptions(plat::ui::Window& dialog, std::initializer_list<EnglishCaption> captions);
