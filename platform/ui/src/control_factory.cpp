/*
 * Turns dialog template entries into control objects. `MakeControl` picks the class for an entry's
 * kind, `KindAccepts` tells whether an existing member object can stand for that kind, and
 * `FillControl` copies the template's items, extended style or bitmap into a control. The first
 * two switch over the same kinds and must agree: a kind added to one needs its case in the other.
 */
#include "control_factory.h"

#include "platform/ui/button.h"
#include "platform/ui/color_button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/static_ctrl.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/ui/tree_ctrl.h"

namespace plat::ui::detail {

namespace {

// A custom control is made by the creatable run-time class its template names.
std::unique_ptr<Window> MakeCustom(const std::string& className) {
  const RuntimeClass* cls = ClassRegistry::Global().FindByName(className);
  // The class must be registered, creatable and derived from Window; an unknown name falls through
  // to a plain Window, so the caller still gets an object.
  if (cls != nullptr && cls->IsCreatable() && cls->IsDerivedFrom(&Window::ClassInfo())) {
    std::unique_ptr<Object> object = cls->CreateObject();
    if (auto* window = dynamic_cast<Window*>(object.get())) {
      // Ownership moves only after the cast has succeeded. Were the cast to fail, `object` would
      // still own the instance and delete it.
      object.release();
      return std::unique_ptr<Window>(window);
    }
  }
  return std::make_unique<Window>();
}

}  // namespace

// Kinds that differ only in look or behaviour share a class: group boxes, push buttons, check
// boxes and radio buttons are all `Button`. The caller owns the result, which is never null.
std::unique_ptr<Window> MakeControl(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::Picture: return std::make_unique<Static>();
    case ControlKind::GroupBox:
    case ControlKind::Button:
    case ControlKind::DefButton:
    case ControlKind::CheckBox:
    case ControlKind::ThreeState:
    case ControlKind::RadioButton: return std::make_unique<Button>();
    case ControlKind::Edit: return std::make_unique<Edit>();
    case ControlKind::ComboBox: return std::make_unique<ComboBox>();
    case ControlKind::ListBox: return std::make_unique<ListBox>();
    case ControlKind::ListCtrl: return std::make_unique<ListCtrl>();
    case ControlKind::TreeCtrl: return std::make_unique<TreeCtrl>();
    case ControlKind::Slider: return std::make_unique<SliderCtrl>();
    case ControlKind::Spin: return std::make_unique<SpinButtonCtrl>();
    case ControlKind::Progress: return std::make_unique<ProgressCtrl>();
    case ControlKind::Tab: return std::make_unique<TabCtrl>();
    case ControlKind::ColorButton: return std::make_unique<ColorButton>();
    case ControlKind::PropertyGrid: return std::make_unique<PropertyGridCtrl>();
    case ControlKind::Custom: return MakeCustom(control.className);
  }
  // Reached only by a value that no case covers.
  return std::make_unique<Window>();
}

// The test is by dynamic type, so derived classes pass: a ColorButton member is accepted for a
// Button entry, but a plain Button is refused for a ColorButton entry.
bool KindAccepts(ControlKind kind, const Window& member) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::Picture: return dynamic_cast<const Static*>(&member) != nullptr;
    case ControlKind::GroupBox:
    case ControlKind::Button:
    case ControlKind::DefButton:
    case ControlKind::CheckBox:
    case ControlKind::ThreeState:
    case ControlKind::RadioButton: return dynamic_cast<const Button*>(&member) != nullptr;
    case ControlKind::Edit: return dynamic_cast<const Edit*>(&member) != nullptr;
    case ControlKind::ComboBox: return dynamic_cast<const ComboBox*>(&member) != nullptr;
    case ControlKind::ListBox: return dynamic_cast<const ListBox*>(&member) != nullptr;
    case ControlKind::ListCtrl: return dynamic_cast<const ListCtrl*>(&member) != nullptr;
    case ControlKind::TreeCtrl: return dynamic_cast<const TreeCtrl*>(&member) != nullptr;
    case ControlKind::Slider: return dynamic_cast<const SliderCtrl*>(&member) != nullptr;
    case ControlKind::Spin: return dynamic_cast<const SpinButtonCtrl*>(&member) != nullptr;
    case ControlKind::Progress: return dynamic_cast<const ProgressCtrl*>(&member) != nullptr;
    case ControlKind::Tab: return dynamic_cast<const TabCtrl*>(&member) != nullptr;
    case ControlKind::ColorButton: return dynamic_cast<const ColorButton*>(&member) != nullptr;
    case ControlKind::PropertyGrid: return dynamic_cast<const PropertyGridCtrl*>(&member) != nullptr;
    // Any window will do for a custom entry; the class name in the template is not compared with
    // the member.
    case ControlKind::Custom: return true;
  }
  return false;
}

// Chooses by the window's real class, not by `control.kind`, so members of derived classes are
// filled as well. Items are added to what the control already holds, so filling it twice would
// double them.
void FillControl(const ControlTemplate& control, Window& window) {
  if (auto* combo = dynamic_cast<ComboBox*>(&window)) {
    // `AddString` places each item by the box's own sorting, so a sorted combo box need not keep
    // the template's order.
    for (const std::string& item : control.items) combo->AddString(item);
  } else if (auto* list = dynamic_cast<ListBox*>(&window)) {
    for (const std::string& item : control.items) list->AddString(item);
  } else if (auto* listCtrl = dynamic_cast<ListCtrl*>(&window); listCtrl != nullptr && control.listExStyle != 0) {
    // Zero in the template means nothing was given, and the control keeps the style it has; the
    // picture below treats its image number the same way.
    listCtrl->SetExtendedStyle(control.listExStyle);
  } else if (auto* picture = dynamic_cast<Static*>(&window); picture != nullptr && control.imageId != 0) {
    picture->SetBitmap(control.imageId);
  }
}

}  // namespace plat::ui::detail
