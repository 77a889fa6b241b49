/*
 * Walks a result file's text line by line, passes what follows the "bolt" line to a section reader
 * that fills the table, and picks the file to read for an increment.
 */
#include "output/step_bolts.h"

#include <optional>

#include "output/step_contours.h"
#include "platform/system/encoding.h"
#include "setup/anchor_table.h"

namespace {

std::string_view Trimmed(std::string_view line) {
    // Also takes off the carriage return left by splitting at line feeds; a line of nothing but
    // blanks comes back empty.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

void ReadResultBolts(std::string_view text, CAnchorTable& bolts) {
    bolts.Clear();
    // Empty until the "bolt" line is met. That line creates the reader and is not passed to it;
    // from then on the non-blank lines all go there, to the end of the text.
    std::optional<CBoltSectionReader> section;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) continue;
        if (section) {
            section->ReadLine(line);
        } else if (plat::sys::EqualsNoCase(line, "bolt")) {
            section.emplace(bolts);
        }
    }
}

std::filesystem::path StepBoltFile(const std::filesystem::path& dataFolder, int increment) {
    return LastIterationFile(dataFolder, "stress_strain", ".3dtirn", increment).value_or(std::filesystem::path());
}
