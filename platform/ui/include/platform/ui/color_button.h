#pragma once
// A button that shows a colour and lets the user pick one from a palette,
// an "automatic" entry or the colour dialog; each pick sends BN_CLICKED.
#include <string>
#include <string_view>

#include "platform/ui/button.h"

namespace plat::ui {

class ColorButton : public Button {
  PLAT_UI_DECLARE_DYNAMIC(ColorButton)

 public:
  // kNoColor stands for the automatic colour.
  ColorRef GetColor() const { return color_; }
  void SetColor(ColorRef color);
  ColorRef GetAutomaticColor() const { return automatic_; }
  void EnableAutomaticButton(std::string_view label, ColorRef automatic, bool enable = true);
  void EnableOtherButton(std::string_view label, bool enable = true);
  bool HasAutomaticButton() const { return automaticEnabled_; }
  const std::string& GetAutomaticLabel() const { return automaticLabel_; }
  bool HasOtherButton() const { return otherEnabled_; }
  const std::string& GetOtherLabel() const { return otherLabel_; }

  // The user picks a colour (kNoColor: the automatic entry).
  void UserChooseColor(ColorRef color);
  // The user presses the "other" entry: the colour dialog, through the driver.
  void UserChooseOther();

 private:
  ColorRef color_ = 0;
  ColorRef automatic_ = 0;
  bool automaticEnabled_ = false;
  std::string automaticLabel_;
  bool otherEnabled_ = false;
  std::string otherLabel_;
};

}  // namespace plat::ui
