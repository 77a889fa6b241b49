/*
 * Locates the element around a probe point, has a row of values appended for it, and writes the
 * collected text to disk. The writers share one path: FilledTable skips data sets without
 * elements, Header names the columns, a CProbeElementFinder made for the table looks up the
 * points, and WriteText records the outcome. They differ in whether data sets share a file, how
 * files are numbered and where line breaks fall. A point that no element holds leaves no row. A
 * finder caches boxes by element id, so its table must not change while it is in use.
 */
#include "output/probe_values.h"

#include <algorithm>
#include <memory>
#include <string>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/point_interpolation.h"
#include "platform/system/encoding.h"
#include "platform/system/text_file.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// The variables a row writes after x, y and z.
Names RowNames(const CContourDatas* variables) {
    Names names;
    // Without variables the list is empty, and a header made from it holds just X, Y and Z.
    if (variables == nullptr) return names;
    for (const auto& variable : variables->GetContourDatas()) {
        if (!IsCoordinateVariable(variable->GetName())) names.push_back(variable->GetName());
    }
    return names;
}

// A separator follows the last name too: one variable T with tabs gives X, Y, Z and T with a tab
// after each. The line break is left to the caller, since the writers place it differently.
std::string Header(const Names& names, char separator) {
    std::string header;
    for (const char* axis : {"X", "Y", "Z"}) header += std::string(axis) + separator;
    for (const std::string& name : names) header += plat::sys::Utf8ToGbk(name) + separator;
    return header;
}

// Null covers both a missing table and one with no elements, so callers need a single test before
// they build a finder.
CElementTable* FilledTable(const CFileObject& file) {
    CElementTable* table = file.GetElementTable();
    return table != nullptr && table->GetElementSize() > 0 ? table : nullptr;
}

// Appends the row of the point's element; false when no element holds it.
bool AppendPointRow(CProbeElementFinder& finder, const MPoint3& point, const MPoint3& direction, std::string& text) {
    const CElement* element = finder.Find(point);
    // The text is untouched on this path, which lets callers add the line break only after a row
    // was really appended.
    if (element == nullptr) return false;
    GetPointBLValue(*element, point, direction, text);
    return true;
}

// The counterpart for a division point: the values are taken along the probe line itself, from its
// start and direction, and not along a direction shared by all points.
bool AppendLineRow(CProbeElementFinder& finder, const OutPutBLLineData& line, const MPoint3& point,
                   std::string& text) {
    const CElement* element = finder.Find(point);
    if (element == nullptr) return false;
    GetLinePointBLValue(*element, line.start, line.GetDirection(), point, text);
    return true;
}

// Writes the text, recording the file as written or as failed.
bool WriteText(const fs::path& path, const std::string& text, ProbeOutputResult& result) {
    plat::sys::CrLfWriter writer(path);
    if (writer.IsOpen()) writer.Write(text);
    // Close is part of the test, so a file that opened but could not be finished is reported as
    // failed and not as written.
    if (!writer.IsOpen() || !writer.Close()) {
        result.failed = path;
        return false;
    }
    result.written.push_back(path);
    return true;
}

// <folder>/<name>_<number><extension>
fs::path NumberedPath(const fs::path& path, int number) {
    // For example, out/p.txt with number 2 becomes out/p_2.txt.
    return path.parent_path() / (path.stem().string() + "_" + std::to_string(number) + path.extension().string());
}

// The columns a shared file's header names: those of the first data set with
// elements, or of the document's variables when there is none.
Names FileHeaderNames(const CTqDocument& document) {
    for (const CFileObject* file : document.GetFileList()) {
        if (FilledTable(*file) != nullptr) return RowNames(file->GetContourDatas());
    }
    return RowNames(const_cast<CTqDocument&>(document).GetTirnContour().GetContourDataCol());
}

// In a shared file, the rows of a data set whose columns differ from the
// file's header follow a header of their own.
void HeaderWhenDifferent(const Names& names, const Names& fileNames, char separator, std::string& text) {
    // The comparison covers the order of the names as well, because the rows' values are matched
    // to columns by position.
    if (names != fileNames) text += Header(names, separator) + "\n";
}

// Inclusive, widened by a tolerance relative to the box's size, so that a
// point the element test takes on a face is never left out.
bool HoldsWithTolerance(const Box3& box, const MPoint3& point) {
    // A box length of 99 gives a tolerance of 1e-7. The added 1 keeps it at 1e-9 or more, even for
    // a box shrunk to a point.
    const double tolerance = 1e-9 * (1.0 + box.getBoxLength());
    return point.x >= box.m_min.x - tolerance && point.x <= box.m_max.x + tolerance &&
           point.y >= box.m_min.y - tolerance && point.y <= box.m_max.y + tolerance &&
           point.z >= box.m_min.z - tolerance && point.z <= box.m_max.z + tolerance;
}

}  // namespace

// The hierarchy is awaited before anything reads it. Element ids start at 1 and serve directly as
// indexes, so 10 elements need 11 slots and slot 0 stays unused. The boxes themselves are filled
// in later, when BoxHolds first needs them.
CProbeElementFinder::CProbeElementFinder(CElementTable& table) : m_table(table) {
    table.BuildBVHTree();
    table.WaitForBVHBuild();
    const std::size_t slots = static_cast<std::size_t>(table.GetElementSize()) + 1;
    m_boxes.resize(slots);
    m_boxKnown.assign(slots, 0);
}

// Works in two stages: boxes narrow the elements down to candidates, then the exact test picks
// among them. A point on a face shared by elements 7 and 12 may pass the exact test for both; the
// lower id is returned.
const CElement* CProbeElementFinder::Find(const MPoint3& point) {
    m_candidates.clear();
    if (const BVHNode* root = m_table.GetBVHRoot()) {
        Collect(*root, point);
        // The tree yields ids in the order of its leaves. Sorting restores id order, on which the
        // choice of the first match depends.
        std::sort(m_candidates.begin(), m_candidates.end());
    } else {
        // Without a tree the elements are scanned one by one; the ids come out ascending, so no
        // sort is needed.
        for (int id = 1; id <= m_table.GetElementSize(); ++id) {
            if (BoxHolds(id, point)) m_candidates.push_back(id);
        }
    }
    for (int id : m_candidates) {
        const CElement* element = m_table.GetElementById(id);
        if (element != nullptr && element->IsPointInsideElement(point)) return element;
    }
    return nullptr;
}

// Descends into both children, since their boxes may overlap and a point may lie in each. A node
// whose box misses the point cuts off its whole subtree.
void CProbeElementFinder::Collect(const BVHNode& node, const MPoint3& point) {
    if (!HoldsWithTolerance(node.box, point)) return;
    if (node.IsLeaf()) {
        for (int id : node.ids) {
            if (BoxHolds(id, point)) m_candidates.push_back(id);
        }
        return;
    }
    for (const BVHNode* child : {node.left.get(), node.right.get()}) {
        if (child != nullptr) Collect(*child, point);
    }
}

bool CProbeElementFinder::BoxHolds(int id, const MPoint3& point) {
    const auto slot = static_cast<std::size_t>(id);
    // The cast turns a negative id into a huge slot, so this one test refuses ids on both sides of
    // the range.
    if (slot >= m_boxes.size()) return false;
    // A box is fetched at the first question about its element and reused for later points. An id
    // without an element stays unmarked and is looked up again next time.
    if (m_boxKnown[slot] == 0) {
        const CElement* element = m_table.GetElementById(id);
        if (element == nullptr) return false;
        m_boxes[slot] = element->GetBox();
        m_boxKnown[slot] = 1;
    }
    return HoldsWithTolerance(m_boxes[slot], point);
}

// Only the first two points matter. From (0,0,0) to (0,3,4) the length is 5 and the result
// (0,0.6,0.8). The zero-length test comes before normalize because a null vector has no direction
// to scale.
MPoint3 ProbePointDirection(const std::vector<const OutPutBLPointData*>& points) {
    if (points.size() < 2) return {1, 0, 0};
    MPoint3 direction = points[1]->point - points[0]->point;
    if (direction.length() == 0.0) return {1, 0, 0};
    direction.normalize();
    return direction;
}

ProbeOutputResult OutPutBLPointValues(const CTqDocument& document,
                                      const std::vector<const OutPutBLPointData*>& points, const fs::path& path) {
    ProbeOutputResult result;
    const MPoint3 direction = ProbePointDirection(points);
    const Names fileNames = FileHeaderNames(document);
    // The shared header is written even when no data set has elements, so the file is still made,
    // with that line alone.
    std::string text = Header(fileNames, '\t') + "\n";
    for (const CFileObject* file : document.GetFileList()) {
        CElementTable* table = FilledTable(*file);
        if (table == nullptr) continue;
        HeaderWhenDifferent(RowNames(file->GetContourDatas()), fileNames, '\t', text);
        // One finder serves all points of the data set, so the boxes it has collected carry over
        // from point to point.
        CProbeElementFinder finder(*table);
        for (const OutPutBLPointData* point : points) {
            if (AppendPointRow(finder, point->point, direction, text)) text += "\n";
        }
    }
    WriteText(path, text, result);
    return result;
}

ProbeOutputResult OutPutBLPointValuesByFile(const CTqDocument& document,
                                            const std::vector<const OutPutBLPointData*>& points,
                                            const fs::path& path) {
    ProbeOutputResult result;
    const MPoint3 direction = ProbePointDirection(points);
    int position = 0;
    for (const CFileObject* file : document.GetFileList()) {
        // Counted before empty data sets are skipped, so the number is the place in the document's
        // list: with the second of three sets empty, the files end in _1 and _3.
        ++position;
        CElementTable* table = FilledTable(*file);
        if (table == nullptr) continue;
        std::string text = Header(RowNames(file->GetContourDatas()), '\t') + "\n";
        CProbeElementFinder finder(*table);
        for (const OutPutBLPointData* point : points) {
            if (AppendPointRow(finder, point->point, direction, text)) text += "\n";
        }
        if (!WriteText(NumberedPath(path, position), text, result)) break;
    }
    return result;
}

ProbeOutputResult OutPutBLLineValues(const CTqDocument& document, const std::vector<const OutPutBLLineData*>& lines,
                                     const fs::path& path) {
    ProbeOutputResult result;
    const Names fileNames = FileHeaderNames(document);
    std::string text = Header(fileNames, ' ') + "\n";
    struct Filled {
        const CFileObject* file;
        CElementTable* table;
        std::unique_ptr<CProbeElementFinder> finder;
    };
    // The lines form the outer loop here, so the finders are made beforehand and kept. Making them
    // inside the loop would throw away their cached boxes at every line.
    std::vector<Filled> filled;
    for (const CFileObject* file : document.GetFileList()) {
        if (CElementTable* table = FilledTable(*file)) {
            filled.push_back({file, table, std::make_unique<CProbeElementFinder>(*table)});
        }
    }
    for (const OutPutBLLineData* line : lines) {
        // Rows end with a line break, so this one and the one after the rows each make an empty
        // line. Between two probe lines there are therefore two.
        text += "\n";
        const std::vector<MPoint3> divisions = line->GetDivisionPoints();
        for (const Filled& set : filled) {
            HeaderWhenDifferent(RowNames(set.file->GetContourDatas()), fileNames, ' ', text);
            for (const MPoint3& point : divisions) {
                // The box of the whole table is tested first, which spares the finder a search for
                // points outside the data set.
                if (set.table->GetBox().IsInBox(point) && AppendLineRow(*set.finder, *line, point, text)) text += "\n";
            }
        }
        text += "\n";
    }
    WriteText(path, text, result);
    return result;
}

ProbeOutputResult OutPutBLLineValuesByFile(const CTqDocument& document,
                                           const std::vector<const OutPutBLLineData*>& lines, const fs::path& path) {
    ProbeOutputResult result;
    for (const CFileObject* file : document.GetFileList()) {
        CElementTable* table = FilledTable(*file);
        if (table == nullptr) continue;
        std::string text = Header(RowNames(file->GetContourDatas()), ' ') + "\n";
        CProbeElementFinder finder(*table);
        for (const OutPutBLLineData* line : lines) {
            // Here the break precedes the row. The first probe line's rows follow two empty lines
            // after the header, later ones follow one, and the last row ends without a break.
            text += "\n";
            for (const MPoint3& point : line->GetDivisionPoints()) {
                if (!table->GetBox().IsInBox(point)) continue;
                std::string row;
                // The row is built apart so that its break is added only if there is a row;
                // otherwise a point in a gap would leave an empty line.
                if (AppendLineRow(finder, *line, point, row)) text += "\n" + row;
            }
        }
        // The number is the data set's own id, not its place in the list as in the point files. A
        // failed write ends the loop, and the files before it remain listed in the result.
        if (!WriteText(NumberedPath(path, file->GetFileID()), text, result)) break;
    }
    return result;
}

ProbeOutputResult OutPutBLSelectedLineValues(const CTqDocument& document,
                                             const std::vector<const OutPutBLLineData*>& lines,
                                             const fs::path& path) {
    ProbeOutputResult result;
    std::string text;
    for (const CFileObject* file : document.GetFileList()) {
        CElementTable* table = FilledTable(*file);
        const CContourDatas* variables = file->GetContourDatas();
        // Unlike the other writers, this one also passes over data sets without variables, so they
        // add no block.
        if (table == nullptr || variables == nullptr || variables->GetContourDataSize() == 0) continue;
        const std::string header = Header(RowNames(variables), ' ');
        CProbeElementFinder finder(*table);
        for (const OutPutBLLineData* line : lines) {
            // Blocks follow one another, each header on a line of its own.
            if (result.blocks++ > 0) text += "\n";
            // A block is counted and gets its header even if none of its points lies in an
            // element. Two data sets and three lines give six blocks.
            text += header;
            for (const MPoint3& point : line->GetDivisionPoints()) {
                std::string row;
                if (AppendLineRow(finder, *line, point, row)) text += "\n" + row;
            }
        }
    }
    // With no block, no file is made and the result names neither a written nor a failed one.
    // After a failed write the count returns to 0, so a positive count means the blocks reached
    // the file.
    if (result.blocks > 0 && !WriteText(path, text, result)) result.blocks = 0;
    return result;
}
