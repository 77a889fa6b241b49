// The first byte chooses which file of a valid input folder the rest of the
// input replaces.
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

#include "files/input_folder_io.h"
#include "fuzz_data_set.h"

namespace {

// The valid folder's files, read once: copying the folder for every input
// could be interrupted by a signal and end the run.
const std::map<std::string, std::string>& FixtureFiles()
{
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> read;
        for (const auto& entry : std::filesystem::directory_iterator(INPUT_FOLDER_FIXTURE)) {
            std::ifstream in(entry.path(), std::ios::binary);
            read[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
        }
        return read;
    }();
    return files;
}

bool Write(const std::filesystem::path& path, const char* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::array<const char*, 6> files = {"Nodes.txt", "elements.txt", "Materials.txt",
                                                     "DN.txt",    "FN.txt",       "SFELI.lis"};
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() /
        ("morvane-fuzz-folder-" + std::to_string(::getpid()));
    if (size == 0) return 0;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    if (error) return 0;
    const std::string replaced = files[data[0] % files.size()];
    for (const auto& [name, content] : FixtureFiles()) {
        if (name != replaced && !Write(folder / name, content.data(), content.size())) return 0;
    }
    if (!Write(folder / replaced, reinterpret_cast<const char*>(data + 1), size - 1)) return 0;
    fuzz::ReadIntoDataSet(data, 0, ".txt", [](CFileObject& file) { CInputFolderIO(&file).Read(folder); });
    return 0;
}
