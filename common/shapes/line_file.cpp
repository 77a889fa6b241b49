/*
 * Turns the text of a line file into separate segments, row by row. ParseRowData cuts a row into
 * fields, and ReadLineFile tells from their number whether the row starts a polyline or adds a
 * point to the current one. Between rows it carries the last point, the material and whether
 * points are being accepted.
 */
#include "shapes/line_file.h"

#include <cmath>

#include "foundation/com_function.h"
#include "platform/system/numbers.h"

int ParseRowData(std::vector<std::string>& fields, std::string row, const std::string& separator) {
    CComFunction::TrimLeft_New(row);
    CComFunction::TrimRight(row);
    if (row.empty()) return 0;
    // The separator wins wherever it stands in the rest of the row, so with a tab as separator "1
    // 2<tab>3" gives the fields "1 2" and "3". Blanks split only a rest that holds no separator.
    const auto nextBreak = [&separator](const std::string& text) {
        const std::size_t at = text.find(separator);
        return at != std::string::npos ? at : text.find(' ');
    };
    std::size_t at = nextBreak(row);
    // A break at position 0 ends the loop too, so no empty field is appended here; what is left
    // becomes the last field.
    while (at != std::string::npos && at > 0) {
        fields.push_back(row.substr(0, at));
        row.erase(0, at + separator.size());
        CComFunction::TrimLeft_New(row);
        at = nextBreak(row);
    }
    fields.push_back(row);
    return 1;
}

namespace {

double Field(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? plat::sys::AtoF(fields[index]) : 0.0;
}

bool Repeats(const MPoint3& a, const MPoint3& b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.z - b.z) < 1e-6;
}

}  // namespace

std::vector<LineFileSegment> ReadLineFile(std::string_view text) {
    std::vector<LineFileSegment> segments;
    // No polyline until a header names a material: a title row or points
    // before it would otherwise draw from the origin with material 0.
    bool inPolyline = false;
    int material = 0;
    MPoint3 previous;
    MPoint3 current;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last row without a line break runs to the end of the text; start then lies past the
        // end and the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string row(text.substr(start, end - start));
        start = end + 1;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        std::vector<std::string> fields;
        if (row.empty() || ParseRowData(fields, row, "\t") == 0) continue;
        if (fields.size() >= 4) {
            inPolyline = plat::sys::LeadingDouble(fields[1]).has_value();
            material = plat::sys::AtoI(fields[1]);
            current = MPoint3(Field(fields, 2), Field(fields, 3), fields.size() >= 5 ? Field(fields, 4) : 0.0);
            previous = current;
        } else if (fields.size() >= 2 && inPolyline) {
            // After a header with material 5 at (0, 0), the points (3, 0), (3, 0), (3, 4) give two
            // segments of material 5, (0, 0) to (3, 0) and (3, 0) to (3, 4); the repeated point
            // adds none.
            previous = current;
            current = MPoint3(Field(fields, 0), Field(fields, 1), fields.size() == 3 ? Field(fields, 2) : 0.0);
            if (!Repeats(previous, current)) segments.push_back({previous, current, material});
        }
    }
    return segments;
}
