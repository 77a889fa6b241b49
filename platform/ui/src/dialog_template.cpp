#include "platform/ui/dialog_template.h"

#include <cmath>

namespace plat::ui {

Size DialogTemplate::BaseUnits() const {
  // The average character of the template font at 96 pixels per inch: a
  // line is about 1.22 times the point size in pixels, a character 0.46 of
  // a line ("MS Shell Dlg" 8 gives 6 by 13).
  const double linePixels = fontSize * 96.0 / 72.0 * 1.22;
  const int cy = static_cast<int>(std::lround(linePixels));
  const int cx = static_cast<int>(std::lround(linePixels * 0.46));
  return {cx > 0 ? cx : 1, cy > 0 ? cy : 1};
}

Rect DialogTemplate::MapDialogRect(const Rect& dialogUnits) const {
  const Size base = BaseUnits();
  auto x = [&](int v) { return v * base.cx / 4; };
  auto y = [&](int v) { return v * base.cy / 8; };
  return {x(dialogUnits.left), y(dialogUnits.top), x(dialogUnits.right), y(dialogUnits.bottom)};
}

const ControlTemplate* DialogTemplate::FindControl(int id) const {
  for (const ControlTemplate& control : controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

}  // namespace plat::ui
