/*
 * Prepares labels and message box captions for the toolkit, and converts between byte offsets and
 * character positions by counting the bytes that start a UTF-8 character.
 */
#include "wx_text.h"

#include "platform/ui/messages.h"

namespace plat::wx::detail {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// "&Save && Exit" gives "Save & Exit"; a lone "&" at the end is dropped.
std::string WithoutMnemonics(std::string_view label) {
  std::string shown;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] != '&') {
      shown += label[i];
    } else if (i + 1 < label.size() && label[i + 1] == '&') {
      shown += '&';
      ++i;
    }
  }
  return shown;
}

// In "是A", whose first character takes three bytes, offset 3 gives 1. An offset past the end gives
// the full character count.
long CharPosition(std::string_view utf8, int byteOffset) {
  if (byteOffset < 0) return -1;
  long chars = 0;
  const std::size_t end = std::min(utf8.size(), static_cast<std::size_t>(byteOffset));
  for (std::size_t i = 0; i < end; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(utf8[i]))) ++chars;
  }
  return chars;
}

// In "是A" position 1 gives byte 3; a position at or past the end gives the text's size, 4.
int ByteOffset(std::string_view utf8, long charPosition) {
  if (charPosition < 0) return -1;
  long chars = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(utf8[i]))) {
      if (chars == charPosition) return static_cast<int>(i);
      ++chars;
    }
  }
  return static_cast<int>(utf8.size());
}

MessageBoxCaptions MessageBoxButtonCaptions(unsigned buttons, bool chinese) {
  const auto text = [chinese](const char* zh, const char* en) { return std::string(chinese ? zh : en); };
  MessageBoxCaptions captions{text("是", "Yes"), text("否", "No"), text("确定", "OK"), text("取消", "Cancel")};
  // Retry/Cancel is shown as OK/Cancel, Abort/Retry/Ignore as Yes/No/Cancel.
  if ((buttons & ui::MB_TYPEMASK) == ui::MB_RETRYCANCEL) captions.ok = text("重试", "Retry");
  // Yes now stands for Abort, No for Retry and Cancel for Ignore, so the answer must be read back
  // by the same pairs.
  if ((buttons & ui::MB_TYPEMASK) == ui::MB_ABORTRETRYIGNORE) {
    captions.yes = text("中止", "Abort");
    captions.no = text("重试", "Retry");
    captions.cancel = text("忽略", "Ignore");
  }
  return captions;
}

}  // namespace plat::wx::detail
