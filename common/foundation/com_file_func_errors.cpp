#include "foundation/com_file_func.h"

#include <array>
#include <string_view>

#include "platform/ui/common_dialogs.h"

namespace {

// Texts of the file-exception causes 1 to 14.
constexpr std::array<std::string_view, 14> kCauseTexts = {
    "发生异常错误",
    "文件找不到",
    "文件路径不对",
    "文件打开太多",
    "读写权限不对",
    "文件句柄不对",
    "当前路径不可删除",
    "子目录已满",
    "文件指针出错",
    "硬件I/O出错",
    "SHARE.EXE was not loaded , or a shared region was locked",
    "There was an attempt to lock a region that was already locked",
    "磁盘已满",
    "已经到达文件尾部",
};

}  // namespace

void CComFileFunc::FileErrorMsg(const std::string& fileName, int cause, const std::string* further) {
    // Appended piece by piece: g++ 12 warns falsely about the chained form.
    std::string text = "[文件:";
    text += fileName;
    text += "] 操作错误\n";
    if (cause >= 1 && cause <= static_cast<int>(kCauseTexts.size())) text += kCauseTexts[cause - 1];
    if (further != nullptr && !further->empty()) text += *further;
    plat::ui::MessageBox(text);
}
