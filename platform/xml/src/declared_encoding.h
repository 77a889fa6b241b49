#pragma once
// The encoding an XML text names in its declaration decides how its bytes
// are read. pugixml reads the Unicode forms and Latin-1 itself; GBK and its
// relatives, which the system's Chinese files use, are turned into UTF-8
// first; anything else is refused rather than read as garbage.
#include <string>
#include <string_view>

namespace plat::xml::detail {

enum class SourceEncoding { ReadByParser, Gbk, Unsupported };

struct DeclaredEncoding {
    SourceEncoding kind = SourceEncoding::ReadByParser;
    std::string name;  // as written in the declaration; empty when none
};

DeclaredEncoding FindDeclaredEncoding(std::string_view bytes);

}  // namespace plat::xml::detail
