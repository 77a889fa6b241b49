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

#include "foundation/box3.h"
#include "foundation/mpoint3.h"
#include "mesh/bvh.h"
#include "output/probe_records.h"

class CElement;
class CElementTable;
class CTqDocument;

// Finds the first element in id order that contains a point, through the
// table's hierarchy (built and awaited when it is not yet there); the boxes
// of the elements it meets are kept for the next points, so one finder
// serves one output over one unchanged table.
class CProbeElementFinder {
public:
    explicit CProbeElementFinder(CElementTable& table);
    // Null when no element contains the point.
    const CElement* Find(const MPoint3& point);

private:
    void Collect(const BVHNode& node, const MPoint3& point);
    bool BoxHolds(int id, const MPoint3& point);

    CElementTable& m_table;
    std::vector<Box3> m_boxes;
    std::vector<char> m_boxKnown;
    std::vector<int> m_candidates;
};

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
