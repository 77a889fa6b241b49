/*
 * Feeds arbitrary bytes to the .3dtirn reader through a scratch file and a data set.
 */
#include "files/tirn3d_file_io.h"
#include "fuzz_data_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ReadIntoDataSet(data, size, ".3dtirn", [](CFileObject& file) { CTirn3DFileIO().readFile(&file); });
    return 0;
}
