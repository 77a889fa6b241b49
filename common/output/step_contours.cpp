#include "output/step_contours.h"

#include <charconv>
#include <system_error>

#include "foundation/com_function.h"
#include "platform/system/encoding.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Fields(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    CComFunction::SplitString(line, " ", fields);
    return fields;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<CStepContours> ParseStepContours(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty() || lines[0].rfind("variable=", 0) != 0) return std::nullopt;
    std::vector<std::string> columns;
    CComFunction::SplitString(Fields(lines[0]).front().substr(9), ",", columns);
    std::size_t cohesion = columns.size();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == "C") cohesion = c;
    if (cohesion == columns.size()) return std::nullopt;

    CStepContours step;
    std::size_t k = 1;
    for (; k < lines.size(); ++k) {
        const std::vector<std::string> fields = Fields(lines[k]);
        if (fields.empty()) continue;
        if (plat::sys::EqualsNoCase(fields[0], "end")) break;
        if (plat::sys::EqualsNoCase(fields[0], "null")) {
            step.strengths.emplace_back();
            continue;
        }
        if (fields.size() < columns.size()) return std::nullopt;
        step.strengths.emplace_back(CComFunction::atod_Tool(fields[cohesion]));
    }
    if (k == lines.size()) return std::nullopt;
    for (++k; k < lines.size(); ++k) {
        const std::vector<std::string> fields = Fields(lines[k]);
        if (fields.size() < 3) continue;
        const std::optional<int> number = Number(fields[0]);
        if (!number || *number < 0) continue;
        if (step.displacements.size() <= static_cast<std::size_t>(*number))
            step.displacements.resize(static_cast<std::size_t>(*number) + 1);
        step.displacements[static_cast<std::size_t>(*number)] =
            MPoint3(CComFunction::atod_Tool(fields[1]), CComFunction::atod_Tool(fields[2]),
                    fields.size() > 3 ? CComFunction::atod_Tool(fields[3]) : 0.0);
    }
    return step;
}

std::optional<fs::path> LastStepContourFile(const fs::path& folder, int increment) {
    const std::string prefix = "elem_contour" + std::to_string(increment) + "-";
    std::optional<fs::path> last;
    int lastIteration = -1;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = plat::sys::ToLowerAscii(it->path().filename().string());
        if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + 5) continue;
        if (name.compare(name.size() - 5, 5, ".econ") != 0) continue;
        const std::optional<int> iteration =
            Number(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 5));
        if (iteration && *iteration > lastIteration) {
            lastIteration = *iteration;
            last = it->path();
        }
    }
    return last;
}
