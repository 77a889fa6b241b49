/*
 * Picks the reader from the extension alone, except for ".txt", the one case in which the file is
 * opened.
 */
#include "files/reader_choice.h"

#include <fstream>
#include <string>

#include "foundation/com_file_func.h"
#include "platform/system/encoding.h"
#include "platform/system/text_file.h"

std::optional<ReaderKind> ChooseReader(const std::filesystem::path& path) {
    const std::string extension = plat::sys::ToLowerAscii(CComFileFunc::GetFilePathExtension(path));
    if (extension == ".econ") return ReaderKind::ElementContour;
    if (extension == ".cdb") return ReaderKind::AnsysCdb;
    if (extension != ".txt") return ReaderKind::TextResult;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string firstLine;
    plat::sys::GetLine(in, firstLine);
    // Starting at index 1, the search finds "ANSYS" in "/COM,ANSYS" at 5 but not at the very start
    // of a line.
    const std::size_t ansys = firstLine.find("ANSYS", 1);
    return ansys != std::string::npos ? ReaderKind::AnsysCdb : ReaderKind::TextResult;
}
