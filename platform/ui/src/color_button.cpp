/*
 * Holds a chosen colour, with optional "automatic" and "other" entries. A choice by the user is
 * stored and then reported to the parent as BN_CLICKED, while `SetColor` called by the program
 * only refreshes the display.
 */
#include "platform/ui/color_button.h"

#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(ColorButton, Button)

void ColorButton::SetColor(ColorRef color) {
  color_ = color;
  NotifyChanged(WindowChange::State);
}

void ColorButton::EnableAutomaticButton(std::string_view label, ColorRef automatic, bool enable) {
  automaticEnabled_ = enable;
  automaticLabel_ = std::string(label);
  automatic_ = automatic;
}

void ColorButton::EnableOtherButton(std::string_view label, bool enable) {
  otherEnabled_ = enable;
  otherLabel_ = std::string(label);
}

void ColorButton::UserChooseColor(ColorRef color) {
  if (!IsCreated() || !IsWindowEnabled()) return;
  SetColor(color);
  NotifyParentCommand(BN_CLICKED);
}

void ColorButton::UserChooseOther() {
  if (!IsCreated() || !IsWindowEnabled() || !otherEnabled_) return;
  ColorRequest request;
  // With no colour set, the dialog starts from the automatic one.
  request.initial = color_ == kNoColor ? automatic_ : color_;
  request.flags = CC_FULLOPEN | CC_RGBINIT;
  request.owner = this;
  // Goes through `UserChooseColor`, which checks again that the button exists and is enabled once
  // the dialog has closed; a cancelled dialog changes nothing.
  if (auto chosen = Desktop::Get().GetDriver().ChooseColor(request)) UserChooseColor(*chosen);
}

}  // namespace plat::ui
