#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_input_file.h"
#include "output/probe_requests.h"
#include "platform/system/text_file.h"

// A probe request file and a point table, as the probe dialog reads them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<std::vector<std::string>> lines = plat::sys::ReadLines(fuzz::WriteInputFile(data, size, ".txt"));
    if (!lines)
        return 0;
    ParseProbeRequests(*lines);
    ParsePointTable(*lines);
    return 0;
}
