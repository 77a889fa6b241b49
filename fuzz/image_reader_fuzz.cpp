/*
 * Loads arbitrary bytes as an image and scales the result to 7 by 5.
 */
#include "fuzz_input_file.h"
#include "platform/imaging/image_file.h"
#include "platform/imaging/scale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = fuzz::WriteInputFile(data, size, ".img");
    const auto loaded = plat::img::Load(file);
    // The limit of 4096 per side bounds the pixels one input can send to scaling.
    if (loaded.image && loaded.image->width <= 4096 && loaded.image->height <= 4096)
        plat::img::Scale(*loaded.image, 7, 5);
    return 0;
}
