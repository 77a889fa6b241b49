/*
 * Turns lines of text into probe lines and probe points. ParseProbeRequests decides which kind a
 * line asks for and hands the text after its "=" to ParseBLLine or ParseBLPoint, which both cut
 * their numbers with CutNumbers. ParsePointTable reads its table on its own path. Text that does
 * not fit is dropped without an error, so a caller just gets fewer results.
 */
#include "output/probe_requests.h"

#include "foundation/com_function.h"
#include "output/probe_records.h"
#include "platform/system/numbers.h"

namespace {

// The text before each comma is a number; what follows the last comma is
// not. Cutting stops at a comma that opens the remaining text.
std::vector<double> CutNumbers(std::string_view text) {
    std::vector<double> numbers;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos && comma != 0; comma = text.find(',')) {
        numbers.push_back(plat::sys::AtoF(text.substr(0, comma)));
        text.remove_prefix(comma + 1);
    }
    return numbers;
}

// The text strictly between two positions, without the characters at them. Refusing close < open
// keeps the unsigned length from wrapping around, as it would for ")(".
std::optional<std::string_view> Between(std::string_view text, std::size_t open, std::size_t close) {
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
    return text.substr(open + 1, close - open - 1);
}

MPoint3 PointOf(const std::vector<double>& n, std::size_t first) {
    return ToProbePoint(n[first], n[first + 1], n[first + 2]);
}

}  // namespace

std::optional<ProbeLineRequest> ParseBLLine(std::string_view value) {
    const auto first = Between(value, value.find('('), value.find(')'));
    const auto last = Between(value, value.rfind('('), value.rfind(')'));
    if (!first || !last) return std::nullopt;
    std::vector<double> numbers = CutNumbers(*first);
    const std::vector<double> more = CutNumbers(*last);
    numbers.insert(numbers.end(), more.begin(), more.end());
    // For "5,(0,0,0,),(1,2,3,)" the list is 0,0,0,1,2,3: the start takes indexes 0 to 2, the end 3
    // to 5, and the count is the 5 before the first comma. PointOf indexes without a check, so
    // this test has to come first.
    if (numbers.size() != 6) return std::nullopt;
    ProbeLineRequest request;
    request.count = plat::sys::AtoI(value.substr(0, value.find(',')));
    request.start = PointOf(numbers, 0);
    request.end = PointOf(numbers, 3);
    return request;
}

std::optional<MPoint3> ParseBLPoint(std::string_view value) {
    const std::vector<double> numbers = CutNumbers(value);
    if (numbers.size() != 3) return std::nullopt;
    return PointOf(numbers, 0);
}

std::vector<ProbeRequest> ParseProbeRequests(const std::vector<std::string>& lines) {
    std::vector<ProbeRequest> requests;
    for (const std::string& line : lines) {
        const bool isLine = line.find("BLOutPutLine") != std::string::npos;
        if (!isLine && line.find("BLOutPutPoint") == std::string::npos) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals + 1 == line.size()) continue;
        // A view into line, which outlives it; the stored requests hold parsed numbers and no part
        // of the text.
        const std::string_view value = std::string_view(line).substr(equals + 1);
        if (isLine) {
            if (auto request = ParseBLLine(value)) requests.emplace_back(*request);
        } else if (auto point = ParseBLPoint(value)) {
            requests.emplace_back(*point);
        }
    }
    return requests;
}

std::vector<MPoint3> ParsePointTable(const std::vector<std::string>& lines) {
    std::vector<MPoint3> points;
    bool reading = false;
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        CComFunction::SplitString(line, "\t", fields);
        // Rows before this one are ignored. After it, a row with another number of fields is
        // passed over without ending the table, so later rows of three still count.
        if (fields.size() == 2 && fields[0] == "1") {
            reading = true;
        } else if (reading && fields.size() == 3) {
            points.push_back(ToProbePoint(plat::sys::AtoF(fields[0]), plat::sys::AtoF(fields[1]),
                                          plat::sys::AtoF(fields[2])));
        }
    }
    return points;
}
