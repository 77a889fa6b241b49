#pragma once
// Dialog data exchange: a dialog's DoDataExchange lists which member goes
// with which control; UpdateData runs it towards the controls or from them.
// Reading a number follows the rule of number_entry.h (the whole text, in
// the field's range); a text refused stops the exchange: the members listed
// before keep their new values, the rest stay.
#include <string>
#include <string_view>

#include "platform/ui/number_entry.h"

namespace plat::ui {

class Dialog;
class Window;

class DataExchange {
 public:
  enum class Mode {
    Bind,          // only binds control members, before the controls exist
    ToControls,    // UpdateData(false)
    FromControls,  // UpdateData(true)
  };
  DataExchange(Dialog& dialog, Mode mode);

  Mode GetMode() const { return mode_; }
  // True while reading the controls into the members.
  const bool m_bSaveAndValidate;
  bool Failed() const { return failed_; }
  Dialog& GetDialog() const { return dialog_; }

  // Makes `member` the control `id` of the template (it must be of the
  // control's kind, as a class-library member would subclass it).
  void Control(int id, Window& member);
  void Text(int id, std::string& value);
  void Text(int id, int& value, NumberRange range = {});
  void Text(int id, long& value, NumberRange range = {});
  void Text(int id, unsigned& value, NumberRange range = {});
  void Text(int id, double& value, NumberRange range = {});
  void Text(int id, float& value, NumberRange range = {});
  // Check boxes: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE.
  void Check(int id, int& value);
  void Check(int id, bool& value);
  // Radio groups from the first button `id`: the index of the checked one, -1 none.
  void Radio(int id, int& value);
  // Combo boxes: the edit text (drop-down list: the selected item's text),
  // the selection by prefix or by whole text, the selected index.
  void CBString(int id, std::string& value);
  void CBStringExact(int id, std::string& value);
  void CBIndex(int id, int& value);
  void LBString(int id, std::string& value);
  void LBIndex(int id, int& value);
  void Slider(int id, int& value);

  // Ends the exchange as a failed conversion does: `message`, then the
  // focus on control `id` with its text selected.
  void Fail(int id, std::string_view message);

 private:
  Window* Item(int id);
  template <class T>
  void Integer(int id, T& value, NumberRange range);
  template <class T>
  void Real(int id, T& value, int digits, NumberRange range);
  bool Active() const { return mode_ != Mode::Bind && !failed_; }

  Dialog& dialog_;
  Mode mode_;
  bool failed_ = false;
};

}  // namespace plat::ui
