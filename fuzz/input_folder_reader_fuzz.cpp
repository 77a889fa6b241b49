// The first byte chooses which file of a valid input folder the rest of the
// input replaces.
#include <unistd.h>

#include <array>
#include <fstream>

#include "files/input_folder_io.h"
#include "fuzz_data_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::array<const char*, 6> files = {"Nodes.txt", "elements.txt", "Materials.txt",
                                                     "DN.txt",    "FN.txt",       "SFELI.lis"};
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() /
        ("morvane-fuzz-folder-" + std::to_string(::getpid()));
    if (size == 0) return 0;
    std::filesystem::remove_all(folder);
    std::filesystem::copy(INPUT_FOLDER_FIXTURE, folder);
    std::ofstream(folder / files[data[0] % files.size()], std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    fuzz::ReadIntoDataSet(data, 0, ".txt", [](CFileObject& file) { CInputFolderIO(&file).Read(folder); });
    return 0;
}
