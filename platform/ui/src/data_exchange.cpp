/*
 * Moves values between a dialog's controls and its variables, one call per field. The same
 * sequence of calls serves each mode: binding member objects to control numbers, loading the
 * controls, or reading them back with validation. The value transfers ask `Active()` first, then
 * find the control through `Item` and copy in the direction given by `m_bSaveAndValidate`. A
 * refused number goes through `Fail`, which marks the whole exchange as failed.
 */
#include "platform/ui/data_exchange.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/system/numbers.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/slider_ctrl.h"

namespace plat::ui {

// `m_bSaveAndValidate` is true only when reading from the controls; in Bind mode it is false, just
// as when loading, so it cannot tell those two apart.
DataExchange::DataExchange(Dialog& dialog, Mode mode)
    : m_bSaveAndValidate(mode == Mode::FromControls), dialog_(dialog), mode_(mode) {}

// A missing control is reported and answered with null; callers then return and leave their
// variable untouched.
Window* DataExchange::Item(int id) {
  Window* item = dialog_.GetDlgItem(id);
  if (item == nullptr) {
    Desktop::Get().ReportProblem("data exchange of dialog " + std::to_string(dialog_.GetTemplateId()) +
                                 ": no control " + std::to_string(id));
  }
  return item;
}

void DataExchange::Fail(int id, std::string_view message) {
  failed_ = true;
  RefuseField(dialog_, id, message);
}

// Bind mode attaches the member to the number. The other modes only check that the dialog's
// control is still that same member, and skip the check after a failure.
void DataExchange::Control(int id, Window& member) {
  if (mode_ == Mode::Bind) {
    dialog_.Bind(id, member);
    return;
  }
  if (!failed_ && dialog_.GetDlgItem(id) != &member) {
    Desktop::Get().ReportProblem("data exchange of dialog " + std::to_string(dialog_.GetTemplateId()) +
                                 ": control " + std::to_string(id) + " is not the member bound to it");
  }
}

void DataExchange::Text(int id, std::string& value) {
  if (!Active()) return;
  Window* item = Item(id);
  if (item == nullptr) return;
  if (m_bSaveAndValidate) {
    value = item->GetWindowText();
  } else {
    item->SetWindowText(value);
  }
}

template <class T>
void DataExchange::Integer(int id, T& value, NumberRange range) {
  if (!Active()) return;
  Window* item = Item(id);
  if (item == nullptr) return;
  if (!m_bSaveAndValidate) {
    item->SetWindowText(std::to_string(value));
    return;
  }
  // The caller's range is narrowed to what T can hold, so the cast below cannot lose the value: an
  // `unsigned` field refuses -1 even when the range allows it.
  range.min = std::max(range.min, static_cast<double>(std::numeric_limits<T>::min()));
  range.max = std::min(range.max, static_cast<double>(std::numeric_limits<T>::max()));
  const std::optional<long long> parsed = ParseIntegerEntry(item->GetWindowText(), range);
  if (!parsed) {
    // The variable keeps its old value when the entry is refused.
    Fail(id, IntegerEntryMessage());
    return;
  }
  value = static_cast<T>(*parsed);
}

template <class T>
void DataExchange::Real(int id, T& value, int digits, NumberRange range) {
  if (!Active()) return;
  Window* item = Item(id);
  if (item == nullptr) return;
  if (!m_bSaveAndValidate) {
    // The digits limit hides the noise of widening: the float 0.1 is about 0.100000001 as a
    // double, but with 6 digits it is written "0.1".
    item->SetWindowText(sys::Format("%.*g", digits, static_cast<double>(value)));
    return;
  }
  if (sizeof(T) == sizeof(float)) {
    // The lower bound is the negated maximum, because `min()` of a floating type is its smallest
    // positive normal value.
    range.min = std::max(range.min, static_cast<double>(-std::numeric_limits<float>::max()));
    range.max = std::min(range.max, static_cast<double>(std::numeric_limits<float>::max()));
  }
  const std::optional<double> parsed = ParseNumberEntry(item->GetWindowText(), range);
  if (!parsed) {
    Fail(id, NumberEntryMessage());
    return;
  }
  value = static_cast<T>(*parsed);
}

void DataExchange::Text(int id, int& value, NumberRange range) { Integer(id, value, range); }
void DataExchange::Text(int id, long& value, NumberRange range) { Integer(id, value, range); }
void DataExchange::Text(int id, unsigned& value, NumberRange range) { Integer(id, value, range); }
// The class library writes reals with as many digits as the type holds.
void DataExchange::Text(int id, double& value, NumberRange range) {
  Real(id, value, std::numeric_limits<double>::digits10, range);
}
void DataExchange::Text(int id, float& value, NumberRange range) {
  Real(id, value, std::numeric_limits<float>::digits10, range);
}

void DataExchange::Check(int id, int& value) {
  if (!Active()) return;
  // The cast passes null through, so a missing control and one of another class both end at the
  // next line; only the missing one is reported by `Item`.
  auto* button = dynamic_cast<Button*>(Item(id));
  if (button == nullptr) return;
  if (m_bSaveAndValidate) {
    value = button->GetCheck();
  } else {
    button->SetCheck(value);
  }
}

void DataExchange::Check(int id, bool& value) {
  // Starting from the present value means that a control that is not found gives the same value
  // back. The third state reads as false.
  int check = value ? BST_CHECKED : BST_UNCHECKED;
  Check(id, check);
  if (m_bSaveAndValidate && Active()) value = check == BST_CHECKED;
}

// The value is the position among the group's radio buttons, counted from 0, with -1 for none.
// Loading 1 into three buttons checks the second and clears the others; loading -1 clears all.
// `id` should name the group's first button, though `RadioGroup` finds the start from any of them.
void DataExchange::Radio(int id, int& value) {
  if (!Active()) return;
  auto* first = dynamic_cast<Button*>(Item(id));
  if (first == nullptr) return;
  const std::vector<Button*> group = first->RadioGroup();
  if (m_bSaveAndValidate) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (group[i]->GetCheck() == BST_CHECKED) value = static_cast<int>(i);
    }
  } else {
    for (std::size_t i = 0; i < group.size(); ++i) {
      group[i]->SetCheck(static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

void DataExchange::CBString(int id, std::string& value) {
  if (!Active()) return;
  auto* combo = dynamic_cast<ComboBox*>(Item(id));
  if (combo == nullptr) return;
  if (m_bSaveAndValidate) {
    value = combo->GetWindowText();
  } else if (combo->GetComboType() == CBS_DROPDOWNLIST) {
    // Selects by prefix; when no item matches, the list keeps its selection.
    combo->SelectString(-1, value);
  } else {
    combo->SetWindowText(value);
  }
}

void DataExchange::CBStringExact(int id, std::string& value) {
  if (!Active()) return;
  auto* combo = dynamic_cast<ComboBox*>(Item(id));
  if (combo == nullptr) return;
  if (m_bSaveAndValidate) {
    value = combo->GetWindowText();
    return;
  }
  // The whole text has to match here, so "Red" does not select "Red dark". Without a match an
  // editable box shows the text as typed, and a drop-down list stays as it was.
  const int index = combo->FindStringExact(-1, value);
  if (index >= 0) {
    combo->SetCurSel(index);
  } else if (combo->GetComboType() != CBS_DROPDOWNLIST) {
    combo->SetWindowText(value);
  }
}

void DataExchange::CBIndex(int id, int& value) {
  if (!Active()) return;
  auto* combo = dynamic_cast<ComboBox*>(Item(id));
  if (combo == nullptr) return;
  if (m_bSaveAndValidate) {
    value = combo->GetCurSel();
  } else {
    // An index without an item clears the selection, so the box must be filled before its index is
    // loaded.
    combo->SetCurSel(value);
  }
}

void DataExchange::LBString(int id, std::string& value) {
  if (!Active()) return;
  auto* list = dynamic_cast<ListBox*>(Item(id));
  if (list == nullptr) return;
  if (m_bSaveAndValidate) {
    value = list->GetText(list->GetCurSel());
  } else {
    list->SelectString(-1, value);
  }
}

// The index refers to the rows as the list holds them at that moment, so a change of items between
// loading and reading changes what a number means.
void DataExchange::LBIndex(int id, int& value) {
  if (!Active()) return;
  auto* list = dynamic_cast<ListBox*>(Item(id));
  if (list == nullptr) return;
  if (m_bSaveAndValidate) {
    value = list->GetCurSel();
  } else {
    list->SetCurSel(value);
  }
}

// The position is copied as it stands; with no range to check, a slider never makes the exchange
// fail.
void DataExchange::Slider(int id, int& value) {
  if (!Active()) return;
  auto* slider = dynamic_cast<SliderCtrl*>(Item(id));
  if (slider == nullptr) return;
  if (m_bSaveAndValidate) {
    value = slider->GetPos();
  } else {
    slider->SetPos(value);
  }
}

}  // namespace plat::ui
