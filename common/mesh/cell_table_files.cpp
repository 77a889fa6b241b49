// The node table's solver files: Nodes.txt and the displacement files.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/com_function.h"
#include "mesh/cell_table.h"
#include "mesh/solver_files.h"
#include "platform/system/numbers.h"

bool CCellTable::WriteComputeTxt(const std::filesystem::path& inputFolder) const {
    const CSolverNumbering& numbering = GetSolverNumbering();
    std::string text = "\t" + std::to_string(numbering.Count()) + "\n\n";
    // The dereference relies on the numbering being current, so that each number leads to a filled
    // slot; GetSolverNumbering rebuilds it after a change.
    for (int number = 1; number <= numbering.Count(); ++number) {
        const CCell& cell = *GetCellById(numbering.IdOf(number));
        text += SolverColumn(std::to_string(number), 7);
        for (int axis = 0; axis < 3; ++axis) text += SolverColumn(plat::sys::FormatC("%.8e", cell.GetData(axis)), 20);
        text += '\n';
    }
    return WriteSolverInputFile(inputFolder, "Nodes.txt", text);
}

void CCellTable::SetCellDisplacements(const std::vector<MPoint3>& byNumber, double scale) {
    m_dispScale = scale;
    m_displacements.clear();
    const CSolverNumbering& numbering = GetSolverNumbering();
    // Extra entries on either side are ignored. With nodes 5 and 9 present, numbered 1 and 2,
    // byNumber[1] goes to node 9.
    const std::size_t count = std::min(byNumber.size(), static_cast<std::size_t>(numbering.Count()));
    for (std::size_t k = 0; k < count; ++k) m_displacements[numbering.IdOf(static_cast<int>(k) + 1)] = byNumber[k];
}

void CCellTable::ReadCellDisplacement(const std::filesystem::path& path, double scale) {
    m_dispScale = scale;
    // The old displacements are dropped before the file is read, so after a missing file
    // GetCellDisplacement falls back to the nodes' own values, under the new scale.
    m_displacements.clear();
    const std::optional<std::vector<std::string>> lines = ReadResultLines(path);
    if (!lines) return;
    const CSolverNumbering& numbering = GetSolverNumbering();
    int number = 1;
    for (const std::string& line : *lines) {
        if (number > numbering.Count()) break;
        if (!line.empty()) {
            std::vector<std::string> fields;
            CComFunction::SplitString(line, " ", fields);
            if (fields.size() >= 3) {
                const double z = fields.size() == 4 ? CComFunction::atod_Tool(fields[3]) : 0.0;
                m_displacements[numbering.IdOf(number)] =
                    MPoint3(CComFunction::atod_Tool(fields[1]), CComFunction::atod_Tool(fields[2]), z);
            }
        }
        ++number;
    }
}
