/*
 * Writes solver input text with CRLF line ends, reads result files back as lines, and pads or cuts
 * text to a column width through CComFunction.
 */
#include "mesh/solver_files.h"

#include <system_error>

#include "foundation/com_function.h"
#include "platform/system/safe_write.h"
#include "platform/system/text_file.h"

bool WriteSolverInputFile(const std::filesystem::path& inputFolder, std::string_view name, const std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_directory(inputFolder, error)) {
        // Makes only the last folder level, so the parent must exist. The second check decides,
        // not the error code, so a folder made by another process in between is accepted.
        std::filesystem::create_directory(inputFolder, error);
        if (!std::filesystem::is_directory(inputFolder, error)) return false;
    }
    return static_cast<bool>(plat::sys::ReplaceFileContents(inputFolder / name, plat::sys::ToCrLf(text)));
}

std::optional<std::vector<std::string>> ReadResultLines(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::optional<std::string> bytes = plat::sys::ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text closed by a newline counts: "a\nb\nc" gives a and b, and the unfinished c is
    // dropped.
    for (std::size_t end = bytes->find('\n'); end != std::string::npos; end = bytes->find('\n', start)) {
        lines.push_back(bytes->substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string SolverColumn(const std::string& text, int width) {
    return CComFunction::AdjustStringToTargetLength(text, width);
}
