// CComFileFunc: one value of an INI file.
#include <system_error>

#include "foundation/com_file_func.h"
#include "platform/system/encoding.h"
#include "platform/system/ini_file.h"
#include "platform/ui/common_dialogs.h"

namespace {

// Values are read through a buffer of 200 bytes, terminator included.
constexpr std::size_t kLongestValue = 199;

}  // namespace

std::string CComFileFunc::GetValueFormINI(const std::filesystem::path& file, const std::string& section,
                                          const std::string& key) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        plat::ui::MessageBox("文件不存在!");
        return {};
    }
    const std::string stored =
        plat::sys::GetPrivateProfileString(plat::sys::Utf8ToGbk(section), plat::sys::Utf8ToGbk(key), "", file);
    return plat::sys::GbkToUtf8(stored.substr(0, kLongestValue));
}
