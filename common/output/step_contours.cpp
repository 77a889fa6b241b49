/*
 * Reads the cohesion of elements, and in the short form the displacements of nodes, from an
 * element-contour text, and finds the file of an increment's last iteration. ParseStepContours
 * splits the text and locates the cohesion column, then either hands over to ParseZoneContours or
 * reads the short form itself. Both keep one strength entry per element, empty for a removed one,
 * so that an index goes on meaning the same element. Malformed element data gives no result at all
 * instead of a partial one.
 */
#include "output/step_contours.h"

#include <charconv>
#include <system_error>

#include "foundation/com_function.h"
#include "platform/system/encoding.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Fields(std::string line) {
    // Lines were split at line feeds, so a file with CR LF endings leaves a carriage return that
    // would otherwise stick to the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    CComFunction::SplitString(line, " ", fields);
    return fields;
}

// The whole text must be the number: "12" is accepted, while "12a", " 12" and an empty text give
// nothing.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

namespace {

// The heading's column names, blanks around them dropped: the short file
// writes "E,C,...", the full one "Youngs, Cohesion, ...".
std::vector<std::string> Columns(const std::string& heading) {
    std::vector<std::string> columns;
    // The 9 is the length of "variable=". The caller has checked that the heading starts with it;
    // on a shorter text substr would throw.
    CComFunction::SplitString(heading.substr(9), ",", columns);
    for (std::string& column : columns) {
        const std::size_t first = column.find_first_not_of(" \r"), last = column.find_last_not_of(" \r");
        column = first == std::string::npos ? std::string() : column.substr(first, last - first + 1);
    }
    return columns;
}

// In "ZONE N=8, E=1" the name "E=" is found at 10, reading starts at 12 and the result is 1. The
// number runs to the next comma, blank or carriage return, or to the end.
std::optional<int> ZoneCount(const std::string& zone, const char* name) {
    const std::size_t at = zone.find(name);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + std::string_view(name).size(), end = zone.find_first_of(", \r", start);
    return Number(std::string_view(zone).substr(start, (end == std::string::npos ? zone.size() : end) - start));
}

// The full file (`lines` holds the heading and the ZONE line at least):
// after the heading a "ZONE N=<nodes>, E=<rows>" line, one row per element
// still in the model (its material, its node ids, its values), then the
// node rows, which hold coordinates. The removed
// elements have no row: the rows come in the model's order, each matched
// to the next element of the model with its nodes.
std::optional<CStepContours> ParseZoneContours(const std::vector<std::string>& lines, std::size_t columnCount,
                                               std::size_t cohesion, const std::vector<std::vector<int>>& elements) {
    const std::optional<int> rows = ZoneCount(lines[1], "E=");
    // Two lines are taken by the heading and the ZONE line, so a larger count would run past the
    // text. The sign is tested before the cast, which would turn a negative count into a huge one.
    if (!rows || *rows < 0 || static_cast<std::size_t>(*rows) > lines.size() - 2) return std::nullopt;
    CStepContours step;
    std::size_t element = 0;
    for (std::size_t k = 2; k < 2 + static_cast<std::size_t>(*rows); ++k) {
        const std::vector<std::string> fields = Fields(lines[k]);
        if (fields.size() < columnCount + 2) return std::nullopt;
        std::vector<int> nodes;
        // The nodes lie between the material and the values. With 10 fields and 5 columns they are
        // fields 1 to 4, and a cohesion column of 1 is read from field 10 - 5 + 1 = 6.
        for (std::size_t f = 1; f + columnCount < fields.size(); ++f) {
            const std::optional<int> node = Number(fields[f]);
            if (!node) return std::nullopt;
            nodes.push_back(*node);
        }
        // Elements passed over on the way to a match are the removed ones and get an empty entry.
        // If the model has A, B and C and the rows are A and C, the strengths are A's value, none,
        // C's value. The search never goes back, so rows out of the model's order fail.
        while (element < elements.size() && elements[element] != nodes) {
            step.strengths.emplace_back();
            ++element;
        }
        if (element == elements.size()) return std::nullopt;
        step.strengths.emplace_back(CComFunction::atod_Tool(fields[fields.size() - columnCount + cohesion]));
        ++element;
    }
    // Elements after the last row were removed too; the resize gives them empty entries.
    step.strengths.resize(elements.size());
    return step;
}

}  // namespace

std::optional<CStepContours> ParseStepContours(const std::string& text, const std::vector<std::vector<int>>& elements) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty() || lines[0].rfind("variable=", 0) != 0) return std::nullopt;
    const std::vector<std::string> columns = Columns(lines[0]);
    // One past the last column stands for not found. If several headings match, the last one
    // counts.
    std::size_t cohesion = columns.size();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == "C" || columns[c] == "Cohesion") cohesion = c;
    if (cohesion == columns.size()) return std::nullopt;
    if (lines.size() > 1 && lines[1].rfind("ZONE", 0) == 0)
        return ParseZoneContours(lines, columns.size(), cohesion, elements);

    CStepContours step;
    std::size_t k = 1;
    for (; k < lines.size(); ++k) {
        const std::vector<std::string> fields = Fields(lines[k]);
        if (fields.empty()) continue;
        if (plat::sys::EqualsNoCase(fields[0], "end")) break;
        if (plat::sys::EqualsNoCase(fields[0], "null")) {
            // The placeholder keeps later elements at their own index. It comes before the length
            // check because such a row may hold a single field.
            step.strengths.emplace_back();
            continue;
        }
        if (fields.size() < columns.size()) return std::nullopt;
        step.strengths.emplace_back(CComFunction::atod_Tool(fields[cohesion]));
    }
    // The loop breaks at "end", so reaching the last line without a break means the element rows
    // were never closed.
    if (k == lines.size()) return std::nullopt;
    // Starts one past the "end" line. Node rows are read more leniently than element rows: those
    // that are too short or lack a valid number are skipped.
    for (++k; k < lines.size(); ++k) {
        const std::vector<std::string> fields = Fields(lines[k]);
        if (fields.size() < 3) continue;
        const std::optional<int> number = Number(fields[0]);
        if (!number || *number < 0) continue;
        // The rows may come in any order, as the list grows to fit the number: node 4 needs five
        // entries. Nodes without a row keep a default point.
        if (step.displacements.size() <= static_cast<std::size_t>(*number))
            step.displacements.resize(static_cast<std::size_t>(*number) + 1);
        step.displacements[static_cast<std::size_t>(*number)] =
            MPoint3(CComFunction::atod_Tool(fields[1]), CComFunction::atod_Tool(fields[2]),
                    fields.size() > 3 ? CComFunction::atod_Tool(fields[3]) : 0.0);
    }
    return step;
}

std::optional<fs::path> LastIterationFile(const fs::path& folder, const std::string& stem, const std::string& extension,
                                          int increment) {
    // The hyphen belongs to the prefix so that increment 1 does not pick up the files of increment
    // 12.
    const std::string prefix = plat::sys::ToLowerAscii(stem) + std::to_string(increment) + "-";
    const std::string ending = plat::sys::ToLowerAscii(extension);
    std::optional<fs::path> last;
    int lastIteration = -1;
    std::error_code error;
    // The error code form does not throw for a folder that is missing or unreadable; the loop then
    // ends, and the best file found so far, or none, is returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = plat::sys::ToLowerAscii(it->path().filename().string());
        // At least one character must remain between prefix and ending, which also keeps the
        // length computed below from wrapping.
        if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + ending.size()) continue;
        if (name.compare(name.size() - ending.size(), ending.size(), ending) != 0) continue;
        const std::optional<int> iteration =
            Number(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - ending.size()));
        // Iterations are compared as numbers, so 10 beats 9, which an order by name would reverse.
        // Starting from -1 lets iteration 0 count.
        if (iteration && *iteration > lastIteration) {
            lastIteration = *iteration;
            last = it->path();
        }
    }
    return last;
}

std::optional<fs::path> LastStepContourFile(const fs::path& folder, int increment) {
    return LastIterationFile(folder, "Elem_contour", ".econ", increment);
}
