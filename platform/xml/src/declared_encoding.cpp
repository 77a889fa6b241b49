/*
 * Decides how XML bytes are to be read from the encoding their declaration names. The name is cut
 * out of the raw bytes before any parsing, then looked up in two lists: encodings left to the
 * parser and those of the GBK family. A name in neither list is unsupported. Nothing is converted
 * here; the caller acts on the returned kind.
 */
#include "declared_encoding.h"

#include <array>

#include "platform/system/encoding.h"

namespace plat::xml::detail {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The value of the encoding pseudo-attribute of a leading <?xml ...?>
// written in ASCII; empty when there is none.
std::string EncodingNameIn(std::string_view bytes)
{
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
    // UTF-16 text has a zero byte beside each of these letters, so it never matches and counts as
    // undeclared.
    if (bytes.substr(0, 6) != "<?xml " && bytes.substr(0, 6) != "<?xml\t") return {};
    // Cutting at the end of the declaration keeps the word "encoding" in the body from being taken
    // for the attribute.
    const auto end = bytes.find("?>");
    if (end == std::string_view::npos) return {};
    const std::string_view declaration = bytes.substr(0, end);
    auto key = declaration.find("encoding");
    if (key == std::string_view::npos) return {};
    // The 8 steps over the word "encoding"; blanks may stand on both sides of the equals sign.
    auto at = declaration.find_first_not_of(" \t\r\n", key + 8);
    if (at == std::string_view::npos || declaration[at] != '=') return {};
    at = declaration.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\'')) return {};
    // The value ends at the same kind of quote that opened it.
    const auto close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos) return {};
    return std::string(declaration.substr(at + 1, close - at - 1));
}

bool IsOneOf(std::string_view name, const auto& names)
{
    for (std::string_view candidate : names) {
        if (plat::sys::EqualsNoCase(name, candidate)) return true;
    }
    return false;
}

}  // namespace

DeclaredEncoding FindDeclaredEncoding(std::string_view bytes)
{
    static constexpr std::array<std::string_view, 10> kParserEncodings = {
        "UTF-8", "UTF8", "US-ASCII", "ASCII", "UTF-16", "UTF-16LE", "UTF-16BE",
        "UTF-32", "ISO-8859-1", "LATIN1"};
    static constexpr std::array<std::string_view, 6> kGbkEncodings = {
        "GBK", "GB2312", "GB18030", "CP936", "X-GBK", "WINDOWS-936"};

    DeclaredEncoding declared;
    declared.name = EncodingNameIn(bytes);
    // No name is no error: the parser then works out the encoding itself.
    if (declared.name.empty() || IsOneOf(declared.name, kParserEncodings)) {
        declared.kind = SourceEncoding::ReadByParser;
    } else if (IsOneOf(declared.name, kGbkEncodings)) {
        declared.kind = SourceEncoding::Gbk;
    } else {
        declared.kind = SourceEncoding::Unsupported;
    }
    return declared;
}

}  // namespace plat::xml::detail
