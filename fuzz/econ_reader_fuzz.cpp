/*
 * Feeds arbitrary bytes to the .econ reader through a scratch file and a data set.
 */
#include "files/econ_file_io.h"
#include "fuzz_data_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ReadIntoDataSet(data, size, ".econ", [](CFileObject& file) { CEconFileIO().ReadFile(&file); });
    return 0;
}
