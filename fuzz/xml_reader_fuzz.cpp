/*
 * Parses arbitrary bytes as XML, walks the resulting elements and turns the document back into
 * text.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/xml/document.h"

namespace {

void Walk(const plat::xml::Element& element, int depth)
{
    // The root has depth 0, so elements more than 64 levels below it are not visited; this bounds
    // the recursion on deeply nested input.
    if (depth > 64) return;
    element.Attribute("name");
    element.Text();
    for (auto child = element.FirstChild(); child; child = child.NextSibling())
        Walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto result =
        plat::xml::Document::LoadString(std::string_view(reinterpret_cast<const char*>(data), size));
    Walk(result.document.Root(), 0);
    result.document.ToString();
    return 0;
}
