/*
 * Turns the text of a model file into node and element lists, and loads such lists into a data
 * set. ParseModelInfo works on the text alone and gives back a whole model or nothing, so its
 * result holds only node ids from 1 to the node count. FillDataSet takes that for granted and
 * checks nothing itself. Position decides the numbering: the leading fields of the node and
 * element lines are skipped, and ids follow from the order of the lines.
 */
#include "output/model_info.h"

#include <cstdlib>
#include <memory>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    CComFunction::SplitString(line, " ", fields);
    return fields;
}

// The count of a header field, as the solver's readers take it: atof, then cut toward zero.
long long Count(const std::string& field) {
    // "12.7" gives 12, while "0.5" and text that is no number give 0, which the caller refuses.
    // The upper bound keeps the cast within the range of long long, and NaN fails both
    // comparisons.
    const double value = std::atof(field.c_str());
    return value > 0 && value < 9.0e18 ? static_cast<long long>(value) : 0;
}

}  // namespace

std::optional<CModelInfo> ParseModelInfo(const std::string& text) {
    // Only lines ended by a line feed are read.
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (lines.empty()) return std::nullopt;
    const std::vector<std::string> header = Fields(lines[0]);
    if (header.size() < 2) return std::nullopt;
    const long long nodeCount = Count(header[0]);
    const long long elementCount = Count(header[1]);
    // Every node and element takes at least one line: larger counts cannot be true.
    const auto limit = static_cast<long long>(lines.size());
    // The limit also keeps the two reserves below in proportion to the text.
    if (nodeCount <= 0 || elementCount <= 0 || nodeCount > limit || elementCount > limit) return std::nullopt;

    CModelInfo model;
    model.nodes.reserve(static_cast<std::size_t>(nodeCount));
    model.elements.reserve(static_cast<std::size_t>(elementCount));
    // Stops at the last announced element, so whatever follows it is ignored.
    for (std::size_t k = 1; k < lines.size() && static_cast<long long>(model.elements.size()) < elementCount; ++k) {
        if (lines[k].empty()) continue;
        const std::vector<std::string> fields = Fields(lines[k]);
        // The first nodeCount non-empty lines are nodes and the rest elements: with counts 2 and
        // 1, the third such line is the element.
        if (static_cast<long long>(model.nodes.size()) < nodeCount) {
            if (fields.size() < 4) return std::nullopt;
            model.nodes.emplace_back(std::atof(fields[1].c_str()), std::atof(fields[2].c_str()),
                                     std::atof(fields[3].c_str()));
            continue;
        }
        if (fields.size() < 3) return std::nullopt;
        std::vector<int> ids;
        for (std::size_t f = 2; f < fields.size(); ++f) {
            const long long id = std::atoll(fields[f].c_str());
            // atoll gives 0 for a field that is no number, so such a field is refused here too.
            if (id < 1 || id > nodeCount) return std::nullopt;
            ids.push_back(static_cast<int>(id));
        }
        model.elements.push_back(std::move(ids));
    }
    if (static_cast<long long>(model.elements.size()) < elementCount) return std::nullopt;
    return model;
}

void FillDataSet(const CModelInfo& model, CFileObject& file) {
    CCellTable& cells = *file.GetCellTable();
    CElementTable& elements = *file.GetElementTable();
    // Each table keeps ten slots beyond its count.
    cells.SetCellSize(static_cast<int>(model.nodes.size()));
    elements.SetElementSize(static_cast<int>(model.elements.size()));
    for (std::size_t k = 0; k < model.nodes.size(); ++k) {
        const MPoint3& p = model.nodes[k];
        cells.BuildCell(static_cast<int>(k) + 1, p.x, p.y, p.z);
    }
    for (std::size_t i = 0; i < model.elements.size(); ++i) {
        auto element = std::make_unique<CElement>(&file);
        for (int id : model.elements[i]) element->AppendCellID(id);
        element->SetMaterialId(1);
        element->SetElementID(static_cast<int>(i) + 1);
        // The plain pointer is taken before the move, since the element belongs to the table
        // afterwards and BuildTopo runs only once it is there.
        CElement* stored = element.get();
        elements.AddElement(std::move(element));
        stored->BuildTopo();
    }
    file.BuildModel();
}
