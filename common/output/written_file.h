#pragma once
// Whether an output really left a file behind: a success message stands
// only on a file that exists and holds something.
#include <filesystem>

inline bool IsWrittenFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
}
