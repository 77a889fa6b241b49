/*
 * Decides which names may be written into a tree and whether two names count as equal, with or
 * without regard to case.
 */
#include "xml_names.h"

#include "platform/system/encoding.h"

namespace plat::xml::detail {
namespace {

bool IsNameStart(unsigned char c)
{
    // In UTF-8 the bytes of a non-ASCII character are all 0x80 or above, so such characters pass
    // bytewise at any position.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

bool IsValidName(std::string_view name)
{
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name) {
        if (!IsNameChar(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool NamesMatch(std::string_view a, std::string_view b, NameMatch match)
{
    return match == NameMatch::Exact ? a == b : plat::sys::EqualsNoCase(a, b);
}

}  // namespace plat::xml::detail
