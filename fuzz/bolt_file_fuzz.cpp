/*
 * Passes arbitrary bytes through AnchorBarFileText and hands the resulting text to
 * ParseAnchorBarFile, keeping no result.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "setup/anchor_bar_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = AnchorBarFileText(std::string(reinterpret_cast<const char*>(data), size));
    ParseAnchorBarFile(text);
    return 0;
}
