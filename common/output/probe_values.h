#pragma once
// The values of the result variables at the probes, written as text files
// (GBK, CR LF): one row per probe point or division point of a probe line,
// "x y z" and then the value of every variable that is not a coordinate, for
// every data set of the document. The header names exactly the columns the
// rows hold; in a file shared by several data sets, a data set whose
// variables differ from those of the header above gets its own header.
#include <filesystem>
#include <optional>
#include <vector>

#include "foundation/mpoint3.h"
#include "output/probe_records.h"

class CElement;
class CElementTable;
class CTqDocument;

// The first element in id order that contains the point, found through the
// table's hierarchy (built and awaited when it is not yet there); null when
// none does.
const CElement* FindProbeElement(CElementTable& table, const MPoint3& point);

// The direction of the probe ray of the points: rows 0 to 1 at unit length,
// else (1, 0, 0), also when those two points coincide.
MPoint3 ProbePointDirection(const std::vector<const OutPutBLPointData*>& points);

// What a writer did: the files written, in order, and the file it could not
// make (nothing more was written then; files already written stay).
struct ProbeOutputResult {
    std::vector<std::filesystem::path> written;
    std::optional<std::filesystem::path> failed;
    int blocks = 0;  // the selected-line output: blocks of one line and one data set
};

// Point values of every data set in one file (tab-separated header).
ProbeOutputResult OutPutBLPointValues(const CTqDocument& document,
                                      const std::vector<const OutPutBLPointData*>& points,
                                      const std::filesystem::path& path);
// One file per data set with elements, named <name>_<position from 1><ext>.
ProbeOutputResult OutPutBLPointValuesByFile(const CTqDocument& document,
                                            const std::vector<const OutPutBLPointData*>& points,
                                            const std::filesystem::path& path);
// Line values of every data set in one file (blank-separated header): per
// line an empty line, the rows of the division points inside each data
// set's box, and an empty line.
ProbeOutputResult OutPutBLLineValues(const CTqDocument& document,
                                     const std::vector<const OutPutBLLineData*>& lines,
                                     const std::filesystem::path& path);
// One file per data set with elements, named <name>_<data-set id><ext>.
ProbeOutputResult OutPutBLLineValuesByFile(const CTqDocument& document,
                                           const std::vector<const OutPutBLLineData*>& lines,
                                           const std::filesystem::path& path);
// The selected lines: for every data set with elements and variables and
// every line, a block (the header, then every division point's row on its
// own line), all blocks in the one file, one after another.
ProbeOutputResult OutPutBLSelectedLineValues(const CTqDocument& document,
                                             const std::vector<const OutPutBLLineData*>& lines,
                                             const std::filesystem::path& path);
