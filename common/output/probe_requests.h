#pragma once
// Probes read from text: the request file, whose lines ask for probe lines
// ("BLOutPutLine=count,(x,y,z,),(x,y,z,)") and probe points
// ("BLOutPutPoint=x,y,z,"), and the point table, whose rows of x, y and z
// separated by tabs follow the row "1<tab>..." of two fields.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/mpoint3.h"

struct ProbeLineRequest {
    int count = 0;  // as read: the line's own checks judge it
    MPoint3 start;
    MPoint3 end;
};

using ProbeRequest = std::variant<ProbeLineRequest, MPoint3>;

// The value after "=" of a line request; nullopt unless the two groups in
// parentheses give six numbers.
std::optional<ProbeLineRequest> ParseBLLine(std::string_view value);
// The value after "=" of a point request; nullopt unless it gives exactly
// three numbers, each followed by a comma.
std::optional<MPoint3> ParseBLPoint(std::string_view value);

// The requests of a file's lines in file order; lines that ask for nothing
// or do not parse are skipped.
std::vector<ProbeRequest> ParseProbeRequests(const std::vector<std::string>& lines);
// The points of a point table's lines.
std::vector<MPoint3> ParsePointTable(const std::vector<std::string>& lines);
