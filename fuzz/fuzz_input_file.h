#pragma once
// Readers that take a path get the fuzzer's bytes through one scratch file
// per process (libFuzzer runs inputs one after another in a process).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline std::filesystem::path WriteInputFile(const std::uint8_t* data, std::size_t size,
                                            const std::string& extension)
{
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
        ("morvane-fuzz-" + std::to_string(::getpid()) + extension);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace fuzz
