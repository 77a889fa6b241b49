#include "output/probe_values.h"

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
    if (variables == nullptr) return names;
    for (const auto& variable : variables->GetContourDatas()) {
        if (!IsCoordinateVariable(variable->GetName())) names.push_back(variable->GetName());
    }
    return names;
}

std::string Header(const Names& names, char separator) {
    std::string header;
    for (const char* axis : {"X", "Y", "Z"}) header += std::string(axis) + separator;
    for (const std::string& name : names) header += plat::sys::Utf8ToGbk(name) + separator;
    return header;
}

CElementTable* FilledTable(const CFileObject& file) {
    CElementTable* table = file.GetElementTable();
    return table != nullptr && table->GetElementSize() > 0 ? table : nullptr;
}

// Appends the row of the point's element; false when no element holds it.
bool AppendPointRow(CElementTable& table, const MPoint3& point, const MPoint3& direction, std::string& text) {
    const CElement* element = FindProbeElement(table, point);
    if (element == nullptr) return false;
    GetPointBLValue(*element, point, direction, text);
    return true;
}

bool AppendLineRow(CElementTable& table, const OutPutBLLineData& line, const MPoint3& point, std::string& text) {
    const CElement* element = FindProbeElement(table, point);
    if (element == nullptr) return false;
    GetLinePointBLValue(*element, line.start, line.GetDirection(), point, text);
    return true;
}

// Writes the text, recording the file as written or as failed.
bool WriteText(const fs::path& path, const std::string& text, ProbeOutputResult& result) {
    plat::sys::CrLfWriter writer(path);
    if (writer.IsOpen()) writer.Write(text);
    if (!writer.IsOpen() || !writer.Close()) {
        result.failed = path;
        return false;
    }
    result.written.push_back(path);
    return true;
}

// <folder>/<name>_<number><extension>
fs::path NumberedPath(const fs::path& path, int number) {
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
    if (names != fileNames) text += Header(names, separator) + "\n";
}

}  // namespace

const CElement* FindProbeElement(CElementTable& table, const MPoint3& point) {
    table.BuildBVHTree();
    table.WaitForBVHBuild();
    std::vector<int> candidates;
    table.GetElementsAlongSegment(point, point, candidates);
    for (int id : candidates) {
        const CElement* element = table.GetElementById(id);
        if (element != nullptr && element->IsPointInsideElement(point)) return element;
    }
    return nullptr;
}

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
    std::string text = Header(fileNames, '\t') + "\n";
    for (const CFileObject* file : document.GetFileList()) {
        CElementTable* table = FilledTable(*file);
        if (table == nullptr) continue;
        HeaderWhenDifferent(RowNames(file->GetContourDatas()), fileNames, '\t', text);
        for (const OutPutBLPointData* point : points) {
            if (AppendPointRow(*table, point->point, direction, text)) text += "\n";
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
        ++position;
        CElementTable* table = FilledTable(*file);
        if (table == nullptr) continue;
        std::string text = Header(RowNames(file->GetContourDatas()), '\t') + "\n";
        for (const OutPutBLPointData* point : points) {
            if (AppendPointRow(*table, point->point, direction, text)) text += "\n";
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
    for (const OutPutBLLineData* line : lines) {
        text += "\n";
        const std::vector<MPoint3> divisions = line->GetDivisionPoints();
        for (const CFileObject* file : document.GetFileList()) {
            CElementTable* table = FilledTable(*file);
            if (table == nullptr) continue;
            HeaderWhenDifferent(RowNames(file->GetContourDatas()), fileNames, ' ', text);
            for (const MPoint3& point : divisions) {
                if (table->GetBox().IsInBox(point) && AppendLineRow(*table, *line, point, text)) text += "\n";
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
        for (const OutPutBLLineData* line : lines) {
            text += "\n";
            for (const MPoint3& point : line->GetDivisionPoints()) {
                if (!table->GetBox().IsInBox(point)) continue;
                std::string row;
                if (AppendLineRow(*table, *line, point, row)) text += "\n" + row;
            }
        }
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
        if (table == nullptr || variables == nullptr || variables->GetContourDataSize() == 0) continue;
        const std::string header = Header(RowNames(variables), ' ');
        for (const OutPutBLLineData* line : lines) {
            // Blocks follow one another, each header on a line of its own.
            if (result.blocks++ > 0) text += "\n";
            text += header;
            for (const MPoint3& point : line->GetDivisionPoints()) {
                std::string row;
                if (AppendLineRow(*table, *line, point, row)) text += "\n" + row;
            }
        }
    }
    if (result.blocks > 0 && !WriteText(path, text, result)) result.blocks = 0;
    return result;
}
