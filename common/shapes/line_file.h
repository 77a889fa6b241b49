#pragma once
// The line file: polylines of structural lines, each headed by a row of its
// number, its material and its first point, followed by rows of further
// points. Fields are separated by tabs (runs of tabs or blanks count as
// one); a row of two or three fields is a point, of four or more a header.
//
// What is not read: rows before the first header with a material number, a
// header whose material field is no number together with the points after
// it up to the next such header, and rows of one field (no point). A point
// that repeats the one before it ends a run without a segment.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mpoint3.h"

struct LineFileSegment {
    MPoint3 start;
    MPoint3 end;
    int material = 0;
};

// Appends the fields of the row, split at the separator (or, where the
// row holds none, at blanks); 0, appending nothing, for a row that is empty
// once trimmed, else 1.
int ParseRowData(std::vector<std::string>& fields, std::string row, const std::string& separator);

// The segments of the file's text (UTF-8) in file order, each with the
// material of its polyline. LF or CR LF line ends.
std::vector<LineFileSegment> ReadLineFile(std::string_view text);
