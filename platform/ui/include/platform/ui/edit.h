#pragma once
// Edit boxes, single- and multi-line. A change of the text by the program
// tells the parent as the platform does: EN_UPDATE, then EN_CHANGE (a
// multi-line box stays silent on a programmatic change). Focus changes send
// EN_SETFOCUS and EN_KILLFOCUS. Positions are byte offsets of the UTF-8 text.
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/window.h"

namespace plat::ui {

class Edit : public Window {
  PLAT_UI_DECLARE_DYNAMIC(Edit)

 public:
  void SetWindowText(std::string_view text) override;

  // Selection [start, end); end -1 means the end of the text.
  void SetSel(int start, int end, bool noScroll = false);
  std::pair<int, int> GetSel() const { return {selStart_, selEnd_}; }
  // Replaces the selection, as typing or pasting would; sends the change.
  void ReplaceSel(std::string_view text);
  void SetReadOnly(bool readOnly = true);
  bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
  bool IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }
  void SetLimitText(int maxBytes) { limit_ = maxBytes; }  // 0: no limit
  int GetLimitText() const { return limit_; }
  bool GetModify() const { return modified_; }
  void SetModify(bool modified = true) { modified_ = modified; }
  // Lines of a multi-line box, split at line feeds (CR LF or LF).
  int GetLineCount() const;
  std::string GetLine(int index) const;

  // The user replaces the whole text by typing. Refused (false) for a
  // read-only or disabled box, or for non-digits in an ES_NUMBER box.
  bool UserReplaceText(std::string_view text);

 protected:
  void OnLButtonDown(unsigned flags, Point point) override;
  void OnSetFocus(Window* oldFocus) override;
  void OnKillFocus(Window* newFocus) override;
  void OnChar(unsigned ch, unsigned repeat, unsigned flags) override;

 private:
  void StoreText(std::string_view text);
  void TellChange();
  int selStart_ = 0;
  int selEnd_ = 0;
  int limit_ = 0;
  bool modified_ = false;
};

}  // namespace plat::ui
