#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/system/encoding.h"
#include "shapes/line_file.h"

// The bytes as the line-file import reads a file: GBK text, then the rows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = plat::sys::GbkToUtf8(std::string(reinterpret_cast<const char*>(data), size));
    ReadLineFile(text);
    return 0;
}
