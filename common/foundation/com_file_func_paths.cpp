// CComFileFunc: relative paths, the parts of a file name, GBK text.
#include "foundation/com_file_func.h"
#include "platform/system/encoding.h"

namespace fs = std::filesystem;

std::string CComFileFunc::GBKToUTF8(const char* text) {
    return text == nullptr ? std::string() : plat::sys::GbkToUtf8(text);
}

fs::path CComFileFunc::GetRelativePath(const fs::path& path, const fs::path& baseFile) {
    const fs::path target = path.lexically_normal();
    // Works on the text of the paths alone, without touching the disk or resolving links. With the
    // base /a/b/m.x, /a/c/p.png gives ../c/p.png.
    fs::path relative = target.lexically_relative(baseFile.lexically_normal().parent_path());
    // Empty when no relation exists, for example between an absolute and a relative path.
    if (relative.empty()) return target;
    const fs::path first = *relative.begin();
    // The leading "." also lets CombineRelativePath recognise a name without any dot, such as
    // pics, which it would otherwise hand back unresolved.
    if (first != "." && first != "..") relative = fs::path(".") / relative;
    return relative;
}

fs::path CComFileFunc::CombineRelativePath(const fs::path& relative, const fs::path& baseFile) {
    if (relative.native().find('.') == std::string::npos) return relative;
    // An absolute path replaces the base folder when joined, so it comes out as itself,
    // normalised.
    return (baseFile.parent_path() / relative).lexically_normal();
}

std::string CComFileFunc::GetFileNameWithoutExt(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    // Only the last dot counts: a.b.txt gives a.b, and .txt gives an empty title.
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::string CComFileFunc::GetFilePathExtension(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot);
}
